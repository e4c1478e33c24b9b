// SPDX-License-Identifier: MIT
#include "platform/gui/widget_prompts.h"

#include "platform/gui/file_dialogs.h"
#include "platform/gui/message_box.h"

#include <QCoreApplication>

MsgAnswer CWidgetPrompts::Message(const QString& text, MsgButtons buttons, MsgIcon icon)
{
    // The QPointer turns null once the window is destroyed; the box then opens without a parent
    // instead of using a dangling pointer.
    return ShowMessageBox(m_owner.data(), text, buttons, icon);
}

QString CWidgetPrompts::SaveFile(const FileDialogSpec& spec) { return ShowSaveFileDialog(m_owner.data(), spec); }

QStringList CWidgetPrompts::OpenFiles(const FileDialogSpec& spec) { return ShowOpenFileDialog(m_owner.data(), spec); }

void CWidgetPrompts::FileError(const QString& path, const QString& detail)
{
    ShowMessageBox(m_owner.data(), FileErrorText(path, detail), MsgButtons::Ok, MsgIcon::Warning);
}

QString FileErrorText(const QString& path, const QString& detail)
{
    // Both values go in with one arg() call, so a "%2" within the path is left as it is and not
    // replaced by the detail.
    return QCoreApplication::translate("platform", "写入文件 %1 时出错。\n%2").arg(path, detail);
}
