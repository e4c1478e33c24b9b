// SPDX-License-Identifier: MIT
#include "app/dlg_list_file.h"

#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "app/list_history.h"
#include "app/wait_cursor.h"
#include "convert/picture_format.h"
#include "convert/picture_list_file.h"
#include "gallery/image_gallery.h"
#include "pictures/thumbnail_provider.h"

#include <QFileInfo>

namespace {

// Opens and saves the window's picture list as a text file, and asks about unsaved changes before
// a close. The two registered commands ask for a file and hand it to OpenPictureList or
// SavePictureList, which report their own failures and answer with a bool. The history is the
// state they share: it holds the list's own file, from which the save dialog takes its proposal,
// and a successful save or an open that is not undoable sets that file through SetSaved.
FileDialogSpec ListDialog(const QString& title)
{
    FileDialogSpec spec;
    spec.filter = QStringLiteral("图片列表(*.txt)|*.txt|所有文件(*.*)|*.*||");
    spec.defaultExt = QStringLiteral("*.txt");
    spec.title = title;
    spec.kind = QStringLiteral("list");
    return spec;
}

// The file to save the list in, asked for; the list's own file is proposed.
QString AskForListFile(CBMPListDlg& dlg)
{
    FileDialogSpec spec = ListDialog(QStringLiteral("保存图片列表"));
    const QString current = dlg.History().File();
    spec.initialName = current.isEmpty() ? QStringLiteral("pictures.txt") : current;
    return dlg.Prompts().SaveFile(spec);
}

void OnOpenList(CBMPListDlg& dlg)
{
    const QStringList chosen = dlg.Prompts().OpenFiles(ListDialog(QStringLiteral("打开图片列表")));
    if (!chosen.isEmpty())
        OpenPictureList(dlg, chosen.first(), true);
}

void OnSaveList(CBMPListDlg& dlg)
{
    const QString file = AskForListFile(dlg);
    if (!file.isEmpty())
        SavePictureList(dlg, file);
}

// The initializer runs for its side effect, the registration. Because of the &&, the second
// command is registered only when the first call returned true.
const bool registered =
    RegisterDlgCommand(Cmd::OpenList, &OnOpenList) && RegisterDlgCommand(Cmd::SaveList, &OnSaveList);

}  // namespace

bool OpenPictureList(CBMPListDlg& dlg, const QString& file, bool undoable)
{
    // Read into a local list first, so a file that cannot be read leaves the gallery and the
    // history as they were.
    QStringList read;
    QString error;
    if (!ReadPictureListFile(file, read, error)) {
        dlg.Prompts().Message(QStringLiteral("无法读取图片列表 %1：%2").arg(file, error), MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    CImageGallery& gallery = dlg.Gallery();
    QStringList paths;
    int unreadable = 0;
    {
        // Header reads: the sizes are kept for painting and the status bar.
        WaitCursor wait;
        for (const QString& path : read) {
            if (!CImageGallery::IsAcceptedPath(path))
                continue;
            paths << path;
            if (gallery.ThumbnailCache().PictureSize(path).isEmpty())
                ++unreadable;
        }
    }
    // The old state must be taken before RestoreState replaces the list, because RecordOpen is
    // handed it afterwards.
    const CImageGallery::ListState before = gallery.State();
    gallery.RestoreState({paths, -1, 0});
    const QString full = QFileInfo(file).absoluteFilePath();
    if (undoable)
        dlg.History().RecordOpen(before, full);
    else
        dlg.History().SetSaved(full);

    // The lines the extension filter dropped: 10 read and 8 kept gives 2. Unreadable pictures are
    // among the kept ones, so no line is counted in both messages.
    const int skipped = static_cast<int>(read.size() - paths.size());
    QStringList told;
    if (unreadable > 0)
        told << QStringLiteral("图片列表中有 %1 个文件不存在或不是可读的图片，它们留在列表中。").arg(unreadable);
    if (skipped > 0)
        told << QStringLiteral("有 %1 行不是图片文件（扩展名不是 %2），没有加入列表。")
                    .arg(skipped)
                    .arg(PictureExtensions().join(QStringLiteral("、")));
    if (!told.isEmpty())
        dlg.Prompts().Message(told.join(u'\n'), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

bool SavePictureList(CBMPListDlg& dlg, const QString& file)
{
    const QStringList paths = dlg.Gallery().ImagePaths();
    // Checked before the write, so such a list never touches the file. The index counts from zero
    // and is negative when there is none; index 2 is told as picture 3.
    if (const int bad = FirstUnlistablePath(paths); bad >= 0) {
        dlg.Prompts().Message(QStringLiteral("第 %1 张图片的路径含有换行符，无法写入图片列表：\n%2").arg(bad + 1).arg(paths.at(bad)),
                              MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    const QString error = WritePictureListFile(file, paths);
    if (!error.isEmpty()) {
        dlg.Prompts().FileError(file, error);
        return false;
    }
    // Reached only after a write without error, so a failed save does not mark the list as saved.
    dlg.History().SetSaved(QFileInfo(file).absoluteFilePath());
    return true;
}

bool MaySaveBeforeClose(CBMPListDlg& dlg)
{
    if (!dlg.History().IsModified())
        return true;
    switch (dlg.Prompts().Message(QStringLiteral("是否保存图片列表的更改？"), MsgButtons::YesNoCancel, MsgIcon::None)) {
    case MsgAnswer::No: return true;
    case MsgAnswer::Yes: break;
    // Cancel and any answer other than Yes or No keep the window open.
    default: return false;
    }
    // Into the list's own file; a list that has none asks for one.
    QString file = dlg.History().File();
    if (file.isEmpty())
        file = AskForListFile(dlg);
    // An empty name means the dialog was cancelled; nothing is written then, and the false result
    // keeps the window open.
    return !file.isEmpty() && SavePictureList(dlg, file);
}
