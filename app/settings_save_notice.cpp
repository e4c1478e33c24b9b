// SPDX-License-Identifier: MIT
#include "app/settings_save_notice.h"

#include <QCoreApplication>

#include "app/main_window.h"

#include <QDir>

// Installs a handler that turns a failed settings save into a warning. It holds the window by
// reference, so the window must exist whenever it runs.
void TellWhenSettingsAreNotSaved(MainWindow& dlg)
{
    dlg.KeptSettings().SetSaveFailureHandler([&dlg](const QString& file) {
        dlg.Prompts().Message(QCoreApplication::translate("MainWindow", "设置无法保存到 %1，本次运行中的更改不会保留到下次启动。")
                                  .arg(QDir::toNativeSeparators(file)),
                              MsgButtons::Ok, MsgIcon::Warning);
    });
}
