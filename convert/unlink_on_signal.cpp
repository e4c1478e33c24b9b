// SPDX-License-Identifier: MIT
#include "convert/unlink_on_signal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

// A signal handler can reach nothing but process-wide state: the watched
// names live in fixed entries that it reads without locks or allocation.
enum SlotState : int { kFree, kFilling, kWatched };

struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX]{};
};

constexpr int kSlots = 32;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

struct Watch {
    Slot entries[kSlots];
    struct sigaction previous[kSignalCount]{};
    std::once_flag installed;
};

Watch& TheWatch()
{
    static Watch watch;
    return watch;
}

void OnSignal(int sig, siginfo_t* info, void* context)
{
    Watch& watch = TheWatch();
    const int saved = errno;
    for (Slot& slot : watch.entries)
        if (slot.state.load(std::memory_order_acquire) == kWatched)
            ::unlink(slot.path);
    errno = saved;
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] != sig)
            continue;
        const struct sigaction& before = watch.previous[i];
        if (before.sa_flags & SA_SIGINFO) {
            before.sa_sigaction(sig, info, context);
        } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
            before.sa_handler(sig);
        } else {
            // The default action: end the process as the signal would have.
            ::signal(sig, SIG_DFL);
            ::raise(sig);
        }
    }
}

void Install(Watch& watch)
{
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction current {};
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;  // ignored (nohup, for example): stays so
        watch.previous[i] = current;
        struct sigaction ours {};
        ours.sa_sigaction = &OnSignal;
        ours.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&ours.sa_mask);
        for (int s : kSignals)
            sigaddset(&ours.sa_mask, s);
        ::sigaction(kSignals[i], &ours, nullptr);
    }
}

}  // namespace

CUnlinkOnSignal::CUnlinkOnSignal(const QByteArray& nativePath)
{
    if (nativePath.size() >= PATH_MAX)
        return;
    Watch& watch = TheWatch();
    std::call_once(watch.installed, [&watch] { Install(watch); });
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!watch.entries[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel))
            continue;
        std::memcpy(watch.entries[i].path, nativePath.constData(), static_cast<size_t>(nativePath.size()) + 1);
        watch.entries[i].state.store(kWatched, std::memory_order_release);
        m_slot = i;
        return;
    }
}

CUnlinkOnSignal::~CUnlinkOnSignal()
{
    if (m_slot >= 0)
        TheWatch().entries[m_slot].state.store(kFree, std::memory_order_release);
}
