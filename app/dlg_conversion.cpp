// SPDX-License-Identifier: MIT
// The conversion options and what the module will show: "转换选项…",
// "按模块效果显示" and "模块效果预览".
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/conversion_dlg.h"
#include "app/dlg_commands.h"
#include "app/preview_window.h"
#include "gallery/image_gallery.h"

#include <QAction>

namespace {

void OnConversionOptions(CBMPListDlg& dlg)
{
    CConversionDlg options(dlg.CurrentConversion().options, &dlg);
    if (options.exec() == QDialog::Accepted)
        dlg.SetConversionOptions(options.Settings());
}

void OnModuleView(CBMPListDlg& dlg) { dlg.SetModuleViewShown(dlg.Action(Cmd::ModuleView)->isChecked()); }

// One preview window serves every picture: a second one shows in it.
void OnModulePreview(CBMPListDlg& dlg)
{
    QString path;
    // Without a path for the current selection the command ends silently.
    if (!dlg.Gallery().GetImagePath(dlg.Gallery().GetCurSel(), path))
        return;
    // The window is looked up among the dialog's direct children instead of being remembered, so
    // no pointer can go stale when a closed preview deletes itself.
    auto* preview = dlg.findChild<PreviewWindow*>(QString(), Qt::FindDirectChildrenOnly);
    const bool created = !preview;
    if (created) {
        preview = new PreviewWindow(&dlg, &dlg.Gallery().ThumbnailCache());
        preview->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!preview->ShowPicture(path, dlg.CurrentConversion())) {
        // Only a window made by this call is deleted. One that was already open stays, and the
        // message appears in both cases.
        if (created)
            delete preview;
        dlg.Prompts().Message(QStringLiteral("无法读取图片：%1").arg(path), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    preview->show();
    preview->raise();
    preview->activateWindow();
}

// Registration happens while this constant is initialised. The && chain reaches all three because
// RegisterDlgCommand() returns true each time; a false would skip the rest.
const bool registered = RegisterDlgCommand(Cmd::ConversionOptions, &OnConversionOptions)
    && RegisterDlgCommand(Cmd::ModuleView, &OnModuleView) && RegisterDlgCommand(Cmd::ModulePreview, &OnModulePreview);

}  // namespace
