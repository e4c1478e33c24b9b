// SPDX-License-Identifier: MIT
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// Brings a file that is being written to the disk as it grows, on a thread
// of its own, so that the one flush before it replaces another file has
// little left to wait for: after each block, the block's write-back is
// started at once and the data so far is flushed (fdatasync) in the
// background while the writer goes on. The descriptor must stay open until
// Finish or destruction.
class CWriteBack {
public:
    explicit CWriteBack(int fd);
    ~CWriteBack();
    CWriteBack(const CWriteBack&) = delete;
    CWriteBack& operator=(const CWriteBack&) = delete;

    // `bytes` more were written.
    void Wrote(int64_t bytes);
    // Waits for a flush under way; the caller flushes the rest itself.
    void Finish();

private:
    void Run();

    int m_fd;
    int64_t m_written = 0;
    int64_t m_started = 0;  // bytes whose write-back was started
    int64_t m_flushAsked = 0;
    int64_t m_flushed = 0;
    bool m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};
