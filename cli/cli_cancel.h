// SPDX-License-Identifier: MIT
#pragma once
#include <csignal>

// While it lives, Ctrl+C (SIGINT) and SIGTERM ask the running download to
// stop at its next packet instead of killing the program, which would leave
// the module's interface claimed and the user without a word on what was
// sent. A second signal kills as before.
class CCliCancelOnSignals {
public:
    CCliCancelOnSignals();
    ~CCliCancelOnSignals();  // puts the previous handlers back
    CCliCancelOnSignals(const CCliCancelOnSignals&) = delete;
    CCliCancelOnSignals& operator=(const CCliCancelOnSignals&) = delete;

    bool Requested() const;

private:
    struct sigaction m_previousInt{};
    struct sigaction m_previousTerm{};
};
