#pragma once
#include <functional>

// Runs `fn` on the user-interface thread and returns when it has run. Called
// on that thread, it simply calls `fn`.
void RunOnUiThread(const std::function<void()>& fn);
