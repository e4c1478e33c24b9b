// SPDX-License-Identifier: MIT
#include "download/job_progress.h"

void CJobProgress::Set(int position)
{
    if (position == m_last)
        return;
    m_last = position;
    m_host.SetProgress(position);
}
