// SPDX-License-Identifier: MIT
#include "cli/cli_progress.h"

#include "cli/cli_cancel.h"
#include "cli/cli_strict.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

// Draws a one-line progress bar on stderr and answers a download job without a user at hand.
// CCliJobHost passes percentages and transfer figures to its CCliProgress, which stores them and
// redraws the same line after a carriage return. Message, Tell and GoOnWithUnreadable finish the
// bar before they print, so their text begins on a fresh line; a later Set starts a new bar. Quiet
// and "stderr is no terminal" are folded into m_tty here, so one test silences the bar.
CCliProgress::CCliProgress(QString label, bool quiet) : m_label(std::move(label)), m_tty(!quiet && ::isatty(2) == 1) {}

CCliProgress::~CCliProgress() { Finish(); }

void CCliProgress::Set(int percent)
{
    // A job may report the same percentage many times; only a change is worth a redraw.
    if (!m_tty || percent == m_percent)
        return;
    m_percent = percent;
    Draw();
}

void CCliProgress::SetTransfer(const TransferStatus& status)
{
    if (!m_tty)
        return;
    m_detail = CliTransferText(status);
    // Before the first Set, and after Finish, the percentage is -1 and there is no bar to draw;
    // the text waits in m_detail for the next one.
    if (m_percent >= 0)
        Draw();
}

void CCliProgress::Draw()
{
    constexpr int kWidth = 40;
    // Integer division rounds down: 99 % gives 39 of the 40 marks, so the bar is full only at 100
    // %.
    const int filled = m_percent * kWidth / 100;
    // Blanks after the text wipe what a longer line left.
    std::fprintf(stderr, "\r%s [%s%s] %3d%%%s%s   ", m_label.toLocal8Bit().constData(),
                 std::string(filled, '#').c_str(), std::string(kWidth - filled, ' ').c_str(), m_percent,
                 m_detail.isEmpty() ? "" : "  ", m_detail.toLocal8Bit().constData());
    std::fflush(stderr);
    m_drawn = true;
}

void CCliProgress::Finish()
{
    if (m_tty && m_drawn)
        std::fputc('\n', stderr);
    // Resetting both makes a second Finish, such as the destructor's, print nothing, and lets the
    // next Set draw even at the percentage shown last.
    m_drawn = false;
    m_percent = -1;
}

QString CliTransferText(const TransferStatus& status)
{
    const auto mb = [](uint64_t bytes) { return QString::number(static_cast<double>(bytes) / 1e6, 'f', 1); };
    QString text = QStringLiteral("%1/%2 MB").arg(mb(status.sent), mb(status.total));
    if (status.bytesPerSecond <= 0)
        return text;
    // Rounded up, so a part of a second still counts as one: 157.2 s becomes 158, shown as 2:38;
    // 3725 s has a full hour and is shown as 1:02:05.
    const long long left = std::llround(std::ceil(status.secondsLeft));
    const QString time = left >= 3600 ? QStringLiteral("%1:%2:%3")
                                            .arg(left / 3600)
                                            .arg(left % 3600 / 60, 2, 10, QLatin1Char('0'))
                                            .arg(left % 60, 2, 10, QLatin1Char('0'))
                                      : QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
    return text + QStringLiteral("  %1 MB/s  %2 left").arg(QString::number(status.bytesPerSecond / 1e6, 'f', 2), time);
}

CCliJobHost::CCliJobHost(QString label, QString savePath, bool quiet, const CCliCancelOnSignals* cancel,
                         CliUnreadablePolicy unreadable)
    : m_progress(std::move(label), quiet), m_quiet(quiet), m_savePath(std::move(savePath)), m_cancel(cancel),
      m_unreadable(std::move(unreadable))
{
}

void CCliJobHost::SetProgress(int position) { m_progress.Set(position); }

void CCliJobHost::SetTransfer(const TransferStatus& status) { m_progress.SetTransfer(status); }

bool CCliJobHost::CancelRequested() { return m_cancel && m_cancel->Requested(); }

MsgAnswer CCliJobHost::Message(const QString& text, MsgButtons buttons, MsgIcon)
{
    m_progress.Finish();
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // A script answers no question: the index, the one thing a job asks
    // about, comes through AskIndexPath.
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
}

QString CCliJobHost::SaveFile(const FileDialogSpec&) { return {}; }

// A script is asked nothing: --index already said where the index goes.
QString CCliJobHost::AskIndexPath(const QString&, const FileDialogSpec&) { return m_savePath; }

bool CCliJobHost::GoOnWithUnreadable(const QStringList& unreadable, int count)
{
    m_progress.Finish();
    CliWarnUnreadable(unreadable, count, m_unreadable.warning, m_unreadable.noun, m_quiet);
    if (!m_unreadable.strict)
        return true;
    // The exit code is dropped, since the job wants only yes or no; false is what stops it.
    CliStrictFailure(unreadable.size(), count, m_unreadable.noun, QStringLiteral("sent"));
    return false;
}

void CCliJobHost::Tell(const QString& text)
{
    m_progress.Finish();
    std::fprintf(stderr, "lumiq-cli: %s\n", text.toLocal8Bit().constData());
}

void CCliJobHost::FileError(const QString& path, const QString& detail)
{
    std::fprintf(stderr, "lumiq-cli: cannot write %s: %s\n", path.toLocal8Bit().constData(),
                 detail.toLocal8Bit().constData());
}
