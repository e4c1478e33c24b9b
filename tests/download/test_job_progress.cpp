// SPDX-License-Identifier: MIT
#include "download/job_progress.h"
#include "tests/common/scripted_host.h"

#include <gtest/gtest.h>

// A job sets the positions its download computes; the bar is told each
// position once, when it changes, and positions that go back are told too.
TEST(JobProgress, TellsEachPositionWhenItChanges)
{
    ScriptedHost host;
    CJobProgress progress(host);
    for (const int position : {0, 0, 25, 50, 50, 50, 100, 100, 0, 4, 4, 100})
        progress.Set(position);
    EXPECT_EQ(host.progress, (std::vector<int>{0, 25, 50, 100, 0, 4, 100}));
}
