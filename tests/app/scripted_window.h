// SPDX-License-Identifier: MIT
#pragma once
// The main window with a scripted user in place of its message boxes and
// file dialogs.
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "gallery/image_gallery.h"
#include "tests/common/scripted_host.h"

#include <QSettings>
#include <memory>

class ScriptedWindow {
public:
    explicit ScriptedWindow(std::unique_ptr<QSettings> store = nullptr) : dlg(nullptr, std::move(store))
    {
        auto scripted = std::make_unique<ScriptedHost>();
        prompts = scripted.get();
        dlg.SetPrompts(std::move(scripted));
    }
    // "导入图片" with `paths` chosen in its dialog.
    void Import(const QStringList& paths)
    {
        prompts->openPaths.push_back(paths);
        Trigger(dlg, Cmd::ImportPictures);
    }
    QStringList List() const { return dlg.Gallery().List().Paths(); }

    MainWindow dlg;
    ScriptedHost* prompts = nullptr;
};
