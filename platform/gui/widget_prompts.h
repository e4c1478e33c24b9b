// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QPointer>
#include <QWidget>

// IUiPrompts on real widgets, owned by a window, on the user-interface thread.
class CWidgetPrompts : public IUiPrompts {
public:
    explicit CWidgetPrompts(QWidget* owner) : m_owner(owner) {}
    MsgAnswer Message(const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QString SaveFile(const FileDialogSpec& spec) override;
    QStringList OpenFiles(const FileDialogSpec& spec) override;
    void FileError(const QString& path, const QString& detail) override;

private:
    QPointer<QWidget> m_owner;
};

// The text of the file-error box.
QString FileErrorText(const QString& path, const QString& detail);
