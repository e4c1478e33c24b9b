#include "serial/display_tick.h"

std::optional<int> PickTickPicture(int mode, int count, int curSel, const std::function<int()>& random)
{
    if (count <= 0)
        return std::nullopt;
    switch (mode) {
    case kDisplaySequential:
        // A current picture out of range (the list shrank) starts again at 0.
        return (curSel < -1 || curSel >= count) ? 0 : (curSel + 1) % count;
    case kDisplayRandom: {
        const int r = random();
        return (r % count + count) % count;
    }
    default: return std::nullopt;
    }
}
