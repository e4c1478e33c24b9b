// SPDX-License-Identifier: MIT
#include "serial/display_tick.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

int Never()
{
    ADD_FAILURE() << "random number asked for";
    return 0;
}

TEST(DisplayTick, SequentialStepsAndWraps)
{
    struct Case {
        int count, curSel, expected;
    };
    const std::vector<Case> cases = {
        {3, -1, 0}, {3, 0, 1}, {3, 1, 2}, {3, 2, 0}, {1, 0, 0},
        // A current picture at or beyond the list's end (it shrank) counts on
        // modulo the count.
        {3, 3, 1}, {3, 5, 0}, {3, 7, 2}, {1, 4, 0},
        // Below "none" never comes from the gallery; it still gives a picture.
        {3, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.curSel);
        EXPECT_EQ(PickTickPicture(DisplayMode::Sequential, c.count, c.curSel, Never), c.expected);
    }
}

TEST(DisplayTick, RandomStaysInRange)
{
    for (int r : {0, 1, 4, 5, 32767, -1, -6}) {
        const auto p = PickTickPicture(DisplayMode::Random, 5, 2, [r] { return r; });
        ASSERT_TRUE(p.has_value());
        EXPECT_GE(*p, 0);
        EXPECT_LT(*p, 5);
        if (r >= 0) {
            EXPECT_EQ(*p, r % 5);
        }
    }
}

TEST(DisplayTick, NothingWithoutPicturesOrInClickMode)
{
    EXPECT_EQ(PickTickPicture(DisplayMode::Sequential, 0, -1, Never), std::nullopt);
    EXPECT_EQ(PickTickPicture(DisplayMode::Random, 0, -1, Never), std::nullopt);
    EXPECT_EQ(PickTickPicture(DisplayMode::OnClick, 4, 1, Never), std::nullopt);
}

}  // namespace
