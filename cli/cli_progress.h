// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QString>

// A progress bar on stderr, drawn only when stderr is a terminal and the
// command is not quiet; a download adds bytes sent of the total, the rate and
// the time left.
class CCliCancelOnSignals;

class CCliProgress {
public:
    CCliProgress(QString label, bool quiet);
    ~CCliProgress();
    void Set(int percent);  // 0..100
    void SetTransfer(const TransferStatus& status);
    void Finish();          // ends the bar's line

private:
    void Draw();

    QString m_label;
    bool m_tty;
    int m_percent = -1;
    QString m_detail;
    bool m_drawn = false;
};

// "55.5/150.0 MB  0.60 MB/s  2:38 left" (the rate and time once measured).
QString CliTransferText(const TransferStatus& status);

// What a download does with inputs it cannot read: each is named on stderr
// with `warning` ("cannot read %1; sent as 0 x 0"); with `strict` the job
// stops before anything is sent.
struct CliUnreadablePolicy {
    QString warning = QStringLiteral("cannot read %1");
    QString noun = QStringLiteral("inputs");  // "pictures", "sounds"
    bool strict = false;
};

// IJobHost for a download job run from the command line: progress on stderr,
// every message printed to stderr, the index written to `savePath` when one
// is given (nothing is asked), a cancel when `cancel` has caught a signal.
class CCliJobHost : public IJobHost {
public:
    CCliJobHost(QString label, QString savePath, bool quiet, const CCliCancelOnSignals* cancel = nullptr,
                CliUnreadablePolicy unreadable = {});
    void SetProgress(int position) override;
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QString SaveFile(const FileDialogSpec& spec) override;
    void FileError(const QString& path, const QString& detail) override;
    void SetTransfer(const TransferStatus& status) override;
    bool CancelRequested() override;
    QString AskIndexPath(const QString& question, const FileDialogSpec& dialog) override;
    bool GoOnWithUnreadable(const QStringList& unreadable, int count) override;

    // The outcome in the command line's words, "lumiq-cli: TEXT" on stderr,
    // on a line of its own after the progress bar.
    void Tell(const QString& text);

private:
    CCliProgress m_progress;
    bool m_quiet;
    QString m_savePath;
    const CCliCancelOnSignals* m_cancel;
    CliUnreadablePolicy m_unreadable;
};
