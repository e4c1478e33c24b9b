// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

// The progress bar as a download job moves it. Each job computes its
// positions as the module's users know them; the host is told a position
// only when it differs from the last one told, so the bar shows the same
// while a job sending thousands of packets calls the window a hundred times
// at most.
class CJobProgress {
public:
    explicit CJobProgress(IJobHost& host) : m_host(host) {}
    void Set(int position);  // 0..100

private:
    IJobHost& m_host;
    int m_last = -1;
};
