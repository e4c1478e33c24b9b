// SPDX-License-Identifier: MIT
#include "platform/gui/message_box.h"

#include "platform/app_name.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

// Blocks until the user answers, then turns Qt's result into an answer that fits the buttons
// shown.
MsgAnswer ShowMessageBox(QWidget* owner, const QString& text, MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(owner);
    box.setWindowTitle(ExecutableName());
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Stop: box.setIcon(QMessageBox::Critical); break;
    }
    // The buttons speak the interface's language, whatever the system's.
    if (buttons == MsgButtons::Ok) {
        // Here and below, the standard buttons must be set before their texts: button() returns
        // null for a button the box does not have yet.
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("platform", "确定"));
    } else {
        QMessageBox::StandardButtons shown = QMessageBox::Yes | QMessageBox::No;
        if (buttons == MsgButtons::YesNoCancel)
            shown |= QMessageBox::Cancel;
        box.setStandardButtons(shown);
        // Enter answers Yes.
        box.setDefaultButton(QMessageBox::Yes);
        box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("platform", "是(&Y)"));
        box.button(QMessageBox::No)->setText(QCoreApplication::translate("platform", "否(&N)"));
        if (buttons == MsgButtons::YesNoCancel) {
            box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("platform", "取消"));
            // Escape and closing the window then count as Cancel.
            box.setEscapeButton(QMessageBox::Cancel);
        }
    }
    const int result = box.exec();
    switch (buttons) {
    // The result does not matter here: however the box is closed, the answer is Ok.
    case MsgButtons::Ok: return MsgAnswer::Ok;
    // Whatever is not Yes becomes No, so this set never yields Cancel.
    case MsgButtons::YesNo: return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    case MsgButtons::YesNoCancel: break;
    }
    // Three buttons: Cancel stands for everything that is neither Yes nor No.
    if (result == QMessageBox::Yes)
        return MsgAnswer::Yes;
    return result == QMessageBox::No ? MsgAnswer::No : MsgAnswer::Cancel;
}
