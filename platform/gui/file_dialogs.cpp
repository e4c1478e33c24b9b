// SPDX-License-Identifier: MIT
#include "platform/gui/file_dialogs.h"

#include "platform/file_filter.h"

#include <QFileDialog>

namespace {

void Prepare(QFileDialog& dialog, const FileDialogSpec& spec)
{
    // Our own dialog: the same on every desktop, and its filters match in any case.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setOption(QFileDialog::ReadOnly, false);
    const QStringList filters = QtNameFilters(ParseFilterSpec(spec.filter));
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!spec.title.isEmpty())
        dialog.setWindowTitle(spec.title);
    if (!spec.folder.isEmpty())
        dialog.setDirectory(spec.folder);
    if (!spec.initialName.isEmpty())
        dialog.selectFile(spec.initialName);
    dialog.setSizeGripEnabled(true);
}

}  // namespace

QString ShowSaveFileDialog(QWidget* owner, const FileDialogSpec& spec)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, spec);
    dialog.setDefaultSuffix(DefaultSuffix(spec.defaultExt));  // the dialog asks before overwriting, after adding it
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return {};
}

QStringList ShowOpenFileDialog(QWidget* owner, const FileDialogSpec& spec)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(spec.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    Prepare(dialog, spec);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.selectedFiles();
    return {};
}
