// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QString>

// A progress bar on stderr, drawn only when stderr is a terminal and the
// command is not quiet.
class CCliProgress {
public:
    CCliProgress(QString label, bool quiet);
    ~CCliProgress();
    void Set(int percent);  // 0..100
    void Finish();          // ends the bar's line

private:
    QString m_label;
    bool m_tty;
    int m_last = -1;
};

// IJobHost for a download job run from the command line: progress on stderr,
// every message printed to stderr, the question about the index file
// answered by `savePath` (Yes with that path when given, No otherwise).
class CCliJobHost : public IJobHost {
public:
    CCliJobHost(QString label, QString savePath, bool quiet);
    void SetProgress(int position) override;
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QString SaveFile(const FileDialogSpec& spec) override;
    void FileError(const QString& path, const QString& detail) override;

private:
    CCliProgress m_progress;
    QString m_savePath;
};
