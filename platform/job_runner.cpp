// SPDX-License-Identifier: MIT
#include "platform/job_runner.h"

#include <system_error>

CJobRunner::~CJobRunner() { Wait(); }

bool CJobRunner::Start(std::function<void()> job)
{
    if (m_running.load())
        return false;
    // A finished job leaves its thread joinable, and assigning over a joinable std::thread ends
    // the program.
    if (m_thread.joinable())
        m_thread.join();
    // Set before the thread starts; set afterwards, it could overwrite a quick job's false.
    m_running.store(true);
    try {
        m_thread = std::thread([this, job = std::move(job)] {
            job();
            m_running.store(false);
        });
    } catch (const std::system_error&) {
        m_running.store(false);
        return false;
    }
    return true;
}

void CJobRunner::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
