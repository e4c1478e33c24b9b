// SPDX-License-Identifier: MIT
// "导出索引", "导出二进制", "导出C头文件": the picture list at the current colour
// depth and conversion options, written to a file the user picks.
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "app/wait_cursor.h"
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/raw_export.h"
#include "download/job_dialogs.h"
#include "gallery/image_gallery.h"

namespace {


QStringList ListedPictures(const CBMPListDlg& dlg)
{
    QStringList paths;
    QString path;
    // A picture whose path cannot be had is left out, so the result can be shorter than the
    // gallery's count.
    for (int i = 0; i < dlg.Gallery().GetImageCount(); ++i)
        if (dlg.Gallery().GetImagePath(i, path))
            paths << path;
    return paths;
}

FileDialogSpec ExportDialog(const char* filter, const char* initialName, const char* defaultExt)
{
    FileDialogSpec spec;
    spec.filter = QString::fromUtf8(filter);
    spec.initialName = QString::fromUtf8(initialName);
    spec.defaultExt = QString::fromUtf8(defaultExt);
    return spec;
}

// The shared course of the three exports, which differ only in the file dialog and the writer. The
// writer reports failure through its result, and the user is told here.
void RunExport(CBMPListDlg& dlg, const FileDialogSpec& spec, ExportWriter writer)
{
    // The controls are read before the dialog opens, so their values are taken even if the user
    // then cancels.
    dlg.UpdateData(true);
    const QString path = dlg.Prompts().SaveFile(spec);
    if (path.isEmpty())
        return;
    // The depth shown now is the one written, with the options set now.
    dlg.UpdateData(true);
    ExportResult result;
    {
        // The inner block ends the wait cursor's life before any failure message is shown.
        WaitCursor wait;
        // The picture list is gathered only now, after the file has been chosen.
        result = writer(ListedPictures(dlg), dlg.CurrentConversion(), path, {});
    }
    if (result.ok)
        return;
    // A file failure brings its own path, which is passed on with the error; any other failure has
    // only its text to show.
    if (result.failure == ExportFailure::File)
        dlg.Prompts().FileError(result.path, result.error);
    else
        dlg.Prompts().Message(result.error, MsgButtons::Ok, MsgIcon::Stop);
}

void OnExportIndex(CBMPListDlg& dlg)
{
    RunExport(dlg, IndexSaveDialog(QStringLiteral("output.xml")), &WritePictureIndex);
}

void OnExportBinary(CBMPListDlg& dlg)
{
    RunExport(dlg, ExportDialog("二进制文件(*.bin)|*.bin;)||", "output.bin", "*.bin"), &WriteRawBinary);
}

void OnExportHeader(CBMPListDlg& dlg)
{
    RunExport(dlg, ExportDialog("C头文件(*.h)|*.h;)||", "output.h", "*.h"), &WriteCHeader);
}

// The chain relies on RegisterDlgCommand() returning true, or the later commands would not be
// registered.
const bool registered = RegisterDlgCommand(Cmd::ExportIndex, &OnExportIndex)
    && RegisterDlgCommand(Cmd::ExportBinary, &OnExportBinary) && RegisterDlgCommand(Cmd::ExportHeader, &OnExportHeader);

}  // namespace
