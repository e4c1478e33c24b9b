// SPDX-License-Identifier: MIT
#pragma once
#include <atomic>
#include <functional>
#include <thread>

// The one worker thread of the download jobs. Start refuses (returns false,
// does nothing) while the previous job still runs, so two jobs never share
// the USB link. The destructor waits for a running job.
class CJobRunner {
public:
    CJobRunner() = default;
    ~CJobRunner();
    CJobRunner(const CJobRunner&) = delete;
    CJobRunner& operator=(const CJobRunner&) = delete;

    bool Start(std::function<void()> job);
    bool IsRunning() const { return m_running.load(); }
    void Wait();

private:
    std::thread m_thread;
    std::atomic<bool> m_running{false};
};
