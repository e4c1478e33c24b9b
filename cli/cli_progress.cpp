// SPDX-License-Identifier: MIT
#include "cli/cli_progress.h"

#include <cstdio>
#include <unistd.h>

CCliProgress::CCliProgress(QString label, bool quiet) : m_label(std::move(label)), m_tty(!quiet && ::isatty(2) == 1) {}

CCliProgress::~CCliProgress() { Finish(); }

void CCliProgress::Set(int percent)
{
    if (!m_tty || percent == m_last)
        return;
    m_last = percent;
    constexpr int kWidth = 40;
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r%s [%s%s] %3d%%", m_label.toLocal8Bit().constData(), std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, ' ').c_str(), percent);
    std::fflush(stderr);
}

void CCliProgress::Finish()
{
    if (m_tty && m_last >= 0)
        std::fputc('\n', stderr);
    m_last = -1;
}

CCliJobHost::CCliJobHost(QString label, QString savePath, bool quiet)
    : m_progress(std::move(label), quiet), m_savePath(std::move(savePath))
{
}

void CCliJobHost::SetProgress(int position) { m_progress.Set(position); }

MsgAnswer CCliJobHost::Message(const QString& text, MsgButtons buttons, MsgIcon)
{
    m_progress.Finish();
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return m_savePath.isEmpty() ? MsgAnswer::No : MsgAnswer::Yes;
}

QString CCliJobHost::SaveFile(const FileDialogSpec&) { return m_savePath; }

void CCliJobHost::FileError(const QString& path, const QString& detail)
{
    std::fprintf(stderr, "lumiq-cli: cannot write %s: %s\n", path.toLocal8Bit().constData(),
                 detail.toLocal8Bit().constData());
}
