#include "platform/gui/file_dialogs.h"

#include "platform/file_filter.h"
#include "platform/gui/ui_thread.h"

#include <QFileDialog>
#include <QPointer>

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
    if (!spec.initialName.isEmpty())
        dialog.selectFile(spec.initialName);
    dialog.setSizeGripEnabled(true);
}

}  // namespace

QString ShowSaveFileDialog(QWidget* owner, const FileDialogSpec& spec)
{
    QString chosen;
    QPointer<QWidget> guardedOwner(owner);
    RunOnUiThread([&] {
        QFileDialog dialog(guardedOwner.data());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        Prepare(dialog, spec);
        dialog.setDefaultSuffix(DefaultSuffix(spec.defaultExt));  // the dialog asks before overwriting, after adding it
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    });
    return chosen;
}

QStringList ShowOpenFileDialog(QWidget* owner, const FileDialogSpec& spec)
{
    QStringList chosen;
    QPointer<QWidget> guardedOwner(owner);
    RunOnUiThread([&] {
        QFileDialog dialog(guardedOwner.data());
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(spec.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        Prepare(dialog, spec);
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.selectedFiles();
    });
    return chosen;
}
