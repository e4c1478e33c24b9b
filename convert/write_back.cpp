// SPDX-License-Identifier: MIT
#include "convert/write_back.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Write-back is started after each block of this size, and a flush asked
// for after each few.
constexpr int64_t kStartBlock = 8 << 20;
constexpr int64_t kFlushBlock = 32 << 20;

}  // namespace

CWriteBack::CWriteBack(int fd) : m_fd(fd) {}

CWriteBack::~CWriteBack() { Finish(); }

void CWriteBack::Wrote(int64_t bytes)
{
    m_written += bytes;
    if (m_written - m_started < kStartBlock)
        return;
    // Errors show at the caller's own flush.
    ::sync_file_range(m_fd, m_started, m_written - m_started, SYNC_FILE_RANGE_WRITE);
    m_started = m_written;
    if (m_written - m_flushAsked < kFlushBlock)
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_flushAsked = m_written;
    }
    if (!m_thread.joinable())
        m_thread = std::thread(&CWriteBack::Run, this);
    m_wake.notify_one();
}

void CWriteBack::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_flushAsked > m_flushed; });
        if (m_stop)
            return;
        const int64_t asked = m_flushAsked;
        lock.unlock();
        ::fdatasync(m_fd);
        lock.lock();
        m_flushed = asked;
    }
}

void CWriteBack::Finish()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}
