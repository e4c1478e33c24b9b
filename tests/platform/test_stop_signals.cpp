// SPDX-License-Identifier: MIT
#include "platform/stop_signals.h"

#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A timeout of 0 makes poll return at once, and nothing is read, so the descriptor's state is left
// as it was.
bool Readable(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

// With a null new action, sigaction only reports the present handling.
sighandler_t Handling(int signal)
{
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

// Puts a signal's handling back at the end of a test that changes it.
class KeptHandling {
public:
    explicit KeptHandling(int signal) : m_signal(signal) { ::sigaction(signal, nullptr, &m_saved); }
    ~KeptHandling() { ::sigaction(m_signal, &m_saved, nullptr); }
    // Each copy would put the handling back on its own, the later one perhaps over a newer
    // setting.
    KeptHandling(const KeptHandling&) = delete;
    KeptHandling& operator=(const KeptHandling&) = delete;

private:
    int m_signal;
    struct sigaction m_saved {};
};

TEST(StopSignals, EachStopSignalIsKeptInsteadOfEndingTheProgram)
{
    for (const int signal : kStopSignals) {
        SCOPED_TRACE(signal);
        CStopSignals stops;
        EXPECT_FALSE(Readable(stops.Fd()));
        EXPECT_EQ(stops.Received(), 0);
        // A caught signal's handler has run by the time raise returns, so the checks below need no
        // waiting.
        ASSERT_EQ(::raise(signal), 0);
        EXPECT_TRUE(Readable(stops.Fd()));
        EXPECT_EQ(stops.Received(), signal);
        // Asked twice on purpose: reading the signal does not use it up.
        EXPECT_EQ(stops.Received(), signal);
    }
}

TEST(StopSignals, TheFirstSignalIsTheOneKept)
{
    CStopSignals stops;
    ASSERT_EQ(::raise(SIGTERM), 0);
    ASSERT_EQ(::raise(SIGINT), 0);
    EXPECT_EQ(stops.Received(), SIGTERM);
}

TEST(StopSignals, PreviousHandlingComesBack)
{
    const KeptHandling kept(SIGHUP);
    // Started under nohup, the test program inherits SIG_IGN for this signal, and the check below
    // would fail.
    std::signal(SIGHUP, SIG_DFL);
    for (const int signal : kStopSignals)
        ASSERT_EQ(Handling(signal), SIG_DFL) << signal;
    {
        const CStopSignals stops;
        for (const int signal : kStopSignals)
            EXPECT_NE(Handling(signal), SIG_DFL) << signal;
    }
    for (const int signal : kStopSignals)
        EXPECT_EQ(Handling(signal), SIG_DFL) << signal;
}

// As under nohup: a signal ignored from the start stays ignored.
TEST(StopSignals, AnIgnoredSignalStaysIgnored)
{
    const KeptHandling kept(SIGHUP);
    std::signal(SIGHUP, SIG_IGN);
    {
        CStopSignals stops;
        EXPECT_EQ(Handling(SIGHUP), SIG_IGN);
        // The signal is discarded by the system, so it neither ends the test nor reaches
        // Received().
        ASSERT_EQ(::raise(SIGHUP), 0);
        EXPECT_EQ(stops.Received(), 0);
    }
    EXPECT_EQ(Handling(SIGHUP), SIG_IGN);
}

TEST(StopSignals, OnlyOneAtATime)
{
    const CStopSignals first;
    // The constructor throws, so no second object exists and no destructor runs for it while first
    // is in charge.
    EXPECT_THROW(CStopSignals second, std::logic_error);
}

// gtest runs suites whose names end in DeathTest before the others.
TEST(StopSignalsDeathTest, EndAsEndsTheProgramByTheSignalEvenWhileCaught)
{
    for (const int signal : kStopSignals) {
        SCOPED_TRACE(signal);
        // The block runs in a child process, so the signal ends the child and not the test
        // program. KilledBySignal wants death by that very signal; an ordinary exit with an error
        // code would fail.
        EXPECT_EXIT(
            {
                CStopSignals stops;
                CStopSignals::EndAs(signal);
            },
            ::testing::KilledBySignal(signal), "");
    }
}

}  // namespace
