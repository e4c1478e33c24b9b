// SPDX-License-Identifier: MIT
#include "platform/job_runner.h"

#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

// Holds a first job in a condition wait so that the runner stays busy, checks that a second Start
// is refused and its job not kept for later, then releases the first and starts another.
TEST(JobRunner, SecondStartWhileAJobRunsDoesNothing)
{
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> firstRuns{0}, secondRuns{0};

    CJobRunner runner;
    ASSERT_TRUE(runner.Start([&] {
        ++firstRuns;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
    }));
    EXPECT_TRUE(runner.IsRunning());
    EXPECT_FALSE(runner.Start([&] { ++secondRuns; }));
    {
        // Changed under the mutex the job waits with, so the wake-up cannot fall between its check
        // and its sleep.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    runner.Wait();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);

    // Once the job has ended the next one starts.
    ASSERT_TRUE(runner.Start([&] { ++secondRuns; }));
    runner.Wait();
    EXPECT_EQ(secondRuns, 1);
}
