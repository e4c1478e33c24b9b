// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <functional>

// The host of a download job on its worker thread: every call is carried
// to the user-interface thread, runs there (the prompts, the progress bar)
// and returns once it has run, so that the job never touches a widget. The
// one place where calls cross from a job's thread to the window's; called on
// the user-interface thread itself, a call simply runs.
class CUiThreadJobHost : public IJobHost {
public:
    // `prompts` gives the prompts to use at the time of each call.
    CUiThreadJobHost(std::function<IUiPrompts&()> prompts, std::function<void(int)> setProgress);

    void SetProgress(int position) override;
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QString SaveFile(const FileDialogSpec& spec) override;
    void FileError(const QString& path, const QString& detail) override;

private:
    std::function<IUiPrompts&()> m_prompts;
    std::function<void(int)> m_setProgress;
};
