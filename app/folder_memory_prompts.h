// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <functional>

class AppSettings;

// The window's prompts with a memory for folders: a file dialog of a kind
// (FileDialogSpec::kind) starts in the folder where the last file of that
// kind was chosen, and a chosen file makes its folder the one to remember.
// Everything else goes to the prompts it wraps unchanged.
class FolderMemoryPrompts : public IUiPrompts {
public:
    // `inner` gives the prompts to wrap at the time of each call.
    FolderMemoryPrompts(std::function<IUiPrompts&()> inner, AppSettings& settings);

    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QString SaveFile(const FileDialogSpec& spec) override;
    QStringList OpenFiles(const FileDialogSpec& spec) override;
    void FileError(const QString& path, const QString& detail) override;

private:
    FileDialogSpec Remembered(const FileDialogSpec& spec) const;
    void Remember(const FileDialogSpec& spec, const QString& chosen);

    std::function<IUiPrompts&()> m_inner;
    AppSettings& m_settings;
};
