// SPDX-License-Identifier: MIT
#pragma once
#include <signal.h>

// The signals that ask a program to stop (SIGINT, SIGTERM, SIGHUP), turned
// into something to wait for, so that the program releases what it holds
// (an exclusive serial port) before it ends. While a CStopSignals lives,
// those signals no longer end the program: each one makes Fd() readable.
// A signal the program was started with ignored (SIGHUP under nohup) stays
// ignored. The destructor puts the previous handling back. One at a time.
class CStopSignals {
public:
    CStopSignals();
    ~CStopSignals();
    CStopSignals(const CStopSignals&) = delete;
    CStopSignals& operator=(const CStopSignals&) = delete;

    // Readable once a stop signal arrived (for poll or a socket notifier).
    int Fd() const { return m_readFd; }
    // The first stop signal that arrived so far; 0 when none did.
    int Received();

    // Ends the program as `signal` would have ended it, had nobody caught it
    // (the shell then sees the signal, as of any killed program).
    [[noreturn]] static void EndAs(int signal);

private:
    int m_readFd = -1;
    int m_writeFd = -1;
    int m_received = 0;
    // The handling before, for each of the stop signals (in their order);
    // an ignored signal keeps it.
    static constexpr int kSignalCount = 3;
    struct sigaction m_previous[kSignalCount] {};
    bool m_caught[kSignalCount] {};
};
