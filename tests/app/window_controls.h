// SPDX-License-Identifier: MIT
#pragma once
// The main window's actions and controls as the tests reach them: by their
// object names.
#include "app/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QProgressBar>

// The object names of the window's actions (and of the buttons that trigger
// them).
namespace Cmd {
inline constexpr const char* ImportPictures = "importPictures";
inline constexpr const char* ExportIndex = "exportIndex";
inline constexpr const char* ExportBinary = "exportBinary";
inline constexpr const char* ExportHeader = "exportHeader";
inline constexpr const char* ExportAll = "exportAll";
inline constexpr const char* AppExit = "exit";
inline constexpr const char* EditPicture = "editPicture";
inline constexpr const char* PreviewPicture = "previewPicture";
inline constexpr const char* Resize = "resize";
inline constexpr const char* DeleteSelected = "deleteSelected";
inline constexpr const char* DeleteAll = "deleteAll";
inline constexpr const char* SelectAll = "selectAll";
inline constexpr const char* DownloadPictures = "downloadPictures";
inline constexpr const char* DownloadFont = "downloadFont";
inline constexpr const char* DownloadSounds = "downloadSounds";
inline constexpr const char* AppAbout = "about";
inline constexpr const char* Shortcuts = "shortcuts";
inline constexpr const char* OpenClose = "openClose";
inline constexpr const char* OpenList = "openList";
inline constexpr const char* SaveList = "saveList";
inline constexpr const char* Undo = "undo";
inline constexpr const char* Redo = "redo";
inline constexpr const char* ConversionOptions = "conversionOptions";
inline constexpr const char* ModulePreview = "modulePreview";
inline constexpr const char* ModuleView = "moduleView";
inline constexpr const char* LanguageSystem = "languageSystem";
inline constexpr const char* LanguageChinese = "languageChinese";
inline constexpr const char* LanguageEnglish = "languageEnglish";
}  // namespace Cmd

// The object names of the window's other controls.
namespace Ctl {
inline constexpr const char* DepthList = "depthBox";
inline constexpr const char* PortList = "portBox";
inline constexpr const char* BaudList = "baudBox";
inline constexpr const char* ModeList = "modeBox";
inline constexpr const char* Progress = "progress";
}  // namespace Ctl

inline QAction* Act(const MainWindow& window, const char* name)
{
    return window.findChild<QAction*>(QString::fromLatin1(name));
}
// Runs the action's handlers, as its menu item or button does; also while
// the action is disabled (a download disables its starters), to show what the
// command does then.
inline void Trigger(MainWindow& window, const char* name)
{
    QAction* action = Act(window, name);
    if (action->isEnabled())
        action->trigger();
    else
        emit action->triggered(action->isChecked());
}
inline QWidget* Control(const MainWindow& window, const char* name)
{
    return window.findChild<QWidget*>(QString::fromLatin1(name));
}
inline QAbstractButton* Button(const MainWindow& window, const char* name)
{
    return qobject_cast<QAbstractButton*>(Control(window, name));
}
inline QComboBox* Combo(const MainWindow& window, const char* name) { return qobject_cast<QComboBox*>(Control(window, name)); }
inline QProgressBar* Progress(const MainWindow& window)
{
    return qobject_cast<QProgressBar*>(Control(window, Ctl::Progress));
}
