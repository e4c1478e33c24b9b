// SPDX-License-Identifier: MIT
#include "serial/display_tick.h"

std::optional<int> PickTickPicture(DisplayMode mode, int count, int curSel, const std::function<int()>& random)
{
    if (count <= 0)
        return std::nullopt;
    switch (mode) {
    case DisplayMode::Sequential:
        // A current picture past the end (the list shrank) counts on from
        // where it is, modulo the count, as the module's users expect.
        return curSel < -1 ? 0 : (curSel + 1) % count;
    case DisplayMode::Random: {
        const int r = random();
        return (r % count + count) % count;
    }
    default: return std::nullopt;
    }
}
