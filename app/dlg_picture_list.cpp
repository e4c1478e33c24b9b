// The picture list commands: import, delete current, delete all, edit and
// preview. They work only through the gallery and keep no state.
#include "app/dlg_picture_list.h"

#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "gallery/image_gallery.h"
#include "platform/gui/desktop_open.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString kPictureFilter =
    QStringLiteral("图像文件(*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png||");

void OnImportPictures(CBMPListDlg& dlg)
{
    FileDialogSpec spec;
    spec.filter = kPictureFilter;
    spec.multiSelect = true;
    const QStringList paths = dlg.Prompts().OpenFiles(spec);
    if (paths.isEmpty())
        return;
    // The gallery skips paths without an accepted extension.
    for (const QString& path : paths)
        dlg.Gallery().AddImage(path);
    dlg.Gallery().UpdateLayout();
}

void OnDeleteSelected(CBMPListDlg& dlg)
{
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
    dlg.Gallery().RemoveAll();
    dlg.Gallery().UpdateLayout();
}

bool CurrentPicture(CBMPListDlg& dlg, QString& path)
{
    return dlg.Gallery().GetImagePath(dlg.Gallery().GetCurSel(), path);
}

// Neither waits for the program nor reports a failure to start it.
void OnEditPicture(CBMPListDlg& dlg)
{
    QString path;
    if (CurrentPicture(dlg, path))
        OpenInPaintProgram(path);
}

void OnPreviewPicture(CBMPListDlg& dlg)
{
    QString path;
    if (CurrentPicture(dlg, path))
        OpenWithDefaultHandler(path);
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
