// SPDX-License-Identifier: MIT
// The picture list commands: import, delete current, delete all, edit and
// preview. They work only through the gallery and keep no state; each change
// of the list is one step of the window's history.
#include "app/dlg_picture_list.h"

#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "convert/picture_format.h"
#include "gallery/image_gallery.h"
#include "platform/gui/desktop_open.h"

#include <QFileInfo>
#include <QUrl>

namespace {

QString PictureFilter()
{
    const QString patterns = PictureFilterPatterns();
    return QStringLiteral("图像文件(%1)|%1||").arg(patterns);
}

void OnImportPictures(CBMPListDlg& dlg)
{
    FileDialogSpec spec;
    spec.filter = PictureFilter();
    spec.multiSelect = true;
    spec.kind = QStringLiteral("pictures");
    const QStringList paths = dlg.Prompts().OpenFiles(spec);
    if (paths.isEmpty())
        return;
    const CImageGallery::Edit edit(dlg.Gallery(), QStringLiteral("导入图片"));
    // The gallery skips paths without an accepted extension.
    for (const QString& path : paths)
        dlg.Gallery().AddImage(path);
    dlg.Gallery().UpdateLayout();
}

void OnDeleteSelected(CBMPListDlg& dlg)
{
    const CImageGallery::Edit edit(dlg.Gallery(), QStringLiteral("删除选中图片"));
    // No confirmation; a position outside the list removes nothing.
    dlg.Gallery().RemoveImage(dlg.Gallery().GetCurSel());
    dlg.Gallery().UpdateLayout();
}

void OnDeleteAll(CBMPListDlg& dlg)
{
    const int count = dlg.Gallery().GetImageCount();
    if (count <= 0)
        return;
    const QString question = QStringLiteral("确认删除%1张图片?").arg(count);
    if (dlg.Prompts().Message(question, MsgButtons::YesNo, MsgIcon::None) != MsgAnswer::Yes)
        return;
    const CImageGallery::Edit edit(dlg.Gallery(), QStringLiteral("删除所有图片"));
    dlg.Gallery().RemoveAll();
    // No picture is current: the old position would pick one of a later import.
    dlg.Gallery().SetCurSel(-1);
    dlg.Gallery().UpdateLayout();
}

bool CurrentPicture(CBMPListDlg& dlg, QString& path)
{
    return dlg.Gallery().GetImagePath(dlg.Gallery().GetCurSel(), path);
}

// When no program could be started for the picture at all.
void TellNoProgram(CBMPListDlg& dlg, const QString& path)
{
    const QString text = QStringLiteral("没有可以打开图片 %1 的程序。\n"
                                        "请用环境变量 LUMIQ_PAINT 指定画图程序（路径或 PATH 中的程序名），"
                                        "或安装 %2 之一，或为这种文件设定桌面的默认程序。")
                             .arg(path, PaintProgramCandidates().join(QStringLiteral("、")));
    dlg.Prompts().Message(text, MsgButtons::Ok, MsgIcon::Warning);
}

// Neither waits for the program; one that cannot be started is told.
void OnEditPicture(CBMPListDlg& dlg)
{
    QString path;
    if (CurrentPicture(dlg, path) && !OpenInPaintProgram(path))
        TellNoProgram(dlg, path);
}

void OnPreviewPicture(CBMPListDlg& dlg)
{
    QString path;
    if (CurrentPicture(dlg, path) && !OpenWithDefaultHandler(path) && !OpenInPaintProgramOnly(path))
        TellNoProgram(dlg, path);
}

const bool registered = RegisterDlgCommand(Cmd::ImportPictures, &OnImportPictures)
    && RegisterDlgCommand(Cmd::DeleteSelected, &OnDeleteSelected) && RegisterDlgCommand(Cmd::DeleteAll, &OnDeleteAll)
    && RegisterDlgCommand(Cmd::EditPicture, &OnEditPicture)
    && RegisterDlgCommand(Cmd::PreviewPicture, &OnPreviewPicture);

}  // namespace

void AddStartupPictures(CBMPListDlg& dlg, const QStringList& arguments)
{
    if (arguments.isEmpty())
        return;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        dlg.Gallery().AddImage(QFileInfo(path).absoluteFilePath());
    }
    dlg.Gallery().UpdateLayout();
}
