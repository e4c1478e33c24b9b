// SPDX-License-Identifier: MIT
#pragma once
// A job host that shows nothing and answers No: a download measured alone.
#include "platform/ui_prompts.h"

class QuietJobHost : public IJobHost {
public:
    void SetProgress(int) override {}
    MsgAnswer Message(const QString&, MsgButtons, MsgIcon) override { return MsgAnswer::No; }
    QString SaveFile(const FileDialogSpec&) override { return {}; }
    void FileError(const QString&, const QString&) override {}
};
