// SPDX-License-Identifier: MIT
#include "platform/stop_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler reaches nothing but process-wide state: the write end of
// the living CStopSignals' pipe is the one value kept there.
std::atomic<int> g_stopPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void OnStopSignal(int signal)
{
    const int savedErrno = errno;
    const int fd = g_stopPipe.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // A full pipe already says that a signal came.
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

CStopSignals::CStopSignals()
{
    static_assert(std::size(kStopSignals) == kSignalCount);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the pipe for stop signals");
    m_readFd = fds[0];
    m_writeFd = fds[1];
    int expected = -1;
    if (!g_stopPipe.compare_exchange_strong(expected, m_writeFd)) {
        ::close(m_readFd);
        ::close(m_writeFd);
        throw std::logic_error("only one CStopSignals at a time");
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Calls interrupted by the signal carry on; the waits that matter watch
    // Fd() themselves.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        if (::sigaction(kStopSignals[i], nullptr, &m_previous[i]) != 0 || m_previous[i].sa_handler == SIG_IGN)
            continue;
        m_caught[i] = ::sigaction(kStopSignals[i], &action, nullptr) == 0;
    }
}

CStopSignals::~CStopSignals()
{
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        if (m_caught[i])
            ::sigaction(kStopSignals[i], &m_previous[i], nullptr);
    g_stopPipe.store(-1);
    ::close(m_writeFd);
    ::close(m_readFd);
}

int CStopSignals::Received()
{
    unsigned char byte = 0;
    while (::read(m_readFd, &byte, 1) == 1)
        if (m_received == 0)
            m_received = byte;
    return m_received;
}

void CStopSignals::EndAs(int signal)
{
    std::fflush(nullptr);
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // Only if the signal could not end the program.
    ::_exit(128 + signal);
}
