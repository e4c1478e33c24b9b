#pragma once
#include <functional>
#include <optional>

// Display modes of the picture display control.
enum DisplayMode { kDisplaySequential = 0, kDisplayRandom = 1, kDisplayOnClick = 2 };

// The picture one tick of the display timer shows, or nothing: with no
// pictures, and in the on-click mode. Sequential takes the one after
// `curSel` modulo the count, wrapping to the first (no current picture
// counts as before the first, and one past the end counts on from there);
// random takes `random()` modulo the count.
std::optional<int> PickTickPicture(int mode, int count, int curSel, const std::function<int()>& random);
