// SPDX-License-Identifier: MIT
#include "cli/cli_cancel.h"

#include <atomic>
#include <csignal>

namespace {

// A signal handler can reach nothing but a lock-free object of static
// storage; this one flag is the only state it touches.
std::atomic<bool> g_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnSignal(int) { g_requested.store(true); }

}  // namespace

CCliCancelOnSignals::CCliCancelOnSignals()
{
    g_requested.store(false);
    struct sigaction action{};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // Once is a request; a second Ctrl+C has the default effect.
    // Calls under way are restarted, so the packet being sent completes.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, &m_previousInt);
    sigaction(SIGTERM, &action, &m_previousTerm);
}

CCliCancelOnSignals::~CCliCancelOnSignals()
{
    sigaction(SIGINT, &m_previousInt, nullptr);
    sigaction(SIGTERM, &m_previousTerm, nullptr);
}

bool CCliCancelOnSignals::Requested() const { return g_requested.load(); }
