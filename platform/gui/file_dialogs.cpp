// SPDX-License-Identifier: MIT
#include "platform/gui/file_dialogs.h"

#include "platform/file_filter.h"
#include "platform/gui/picture_preview.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace {

// Shared by the open and the save dialog, after each has set its accept and file mode. Empty
// fields of the spec leave Qt's own setting in place.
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
    // Comes after setDirectory, so that an initial name with a full path has the last word on the
    // folder.
    if (!spec.initialName.isEmpty())
        dialog.selectFile(spec.initialName);
    dialog.setSizeGripEnabled(true);
    // The details view with its columns whole: name, size, type and date.
    dialog.setViewMode(QFileDialog::Detail);
    // The tree and the grid layout below are found only because the dialog is Qt's own widget; a
    // native one would not offer them. The name column gets the width of 24 letters M.
    if (auto* tree = dialog.findChild<QTreeView*>())
        tree->header()->resizeSection(0, tree->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    if (spec.picturePreview) {
        auto* preview = new PicturePreview(&dialog);
        // The preview goes into a new column right of the existing ones and spans all rows: in a
        // grid of 4 rows and 3 columns it takes column 3, rows 0 to 3.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
        QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::Show);
    }
    dialog.resize(FileDialogSize(dialog));
}

}  // namespace

QSize FileDialogSize(const QWidget& dialog)
{
    // Wide enough for the columns, within the screen.
    const int em = dialog.fontMetrics().horizontalAdvance(QLatin1Char('M'));
    QSize size(em * 70, em * 40);
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    // The dialog's minimum is applied last and so wins over the screen limit. With an M of 10
    // pixels the wish is 700 x 400; an available area of 600 x 400 cuts it to 540 x 360.
    return size.expandedTo(dialog.minimumSizeHint());
}

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* owner, const FileDialogSpec& spec)
{
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(spec.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    Prepare(*dialog, spec);
    return dialog;
}

QString ShowSaveFileDialog(QWidget* owner, const FileDialogSpec& spec)
{
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    Prepare(dialog, spec);
    dialog.setDefaultSuffix(DefaultSuffix(spec.defaultExt));  // the dialog asks before overwriting, after adding it
    // The check for an empty list guards first(), which must not be called on one.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().first();
    return {};
}

QStringList ShowOpenFileDialog(QWidget* owner, const FileDialogSpec& spec)
{
    const std::unique_ptr<QFileDialog> dialog = MakeOpenFileDialog(owner, spec);
    if (dialog->exec() == QDialog::Accepted)
        return dialog->selectedFiles();
    return {};
}
