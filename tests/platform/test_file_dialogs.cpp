// SPDX-License-Identifier: MIT
// The file dialogs' size and the import dialog's picture preview.
#include "platform/gui/file_dialogs.h"
#include "platform/gui/picture_preview.h"
#include "tests/common/temp_dir.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QTreeView>
#include <gtest/gtest.h>

// Builds open dialogs with MakeOpenFileDialog, never showing them, and checks their size, columns
// and picture preview. The first test works out the expected width from the dialog's own font and
// screen, so the number follows the machine. The second emits currentChanged by hand in place of a
// user's selection and follows the preview from a picture to a text file to a folder.
TEST(FileDialogs, OpenAtASizeThatShowsTheirColumnsWithinTheScreen)
{
    FileDialogSpec spec;
    spec.filter = QStringLiteral("图片列表(*.txt)|*.txt||");
    const auto dialog = MakeOpenFileDialog(nullptr, spec);
    EXPECT_EQ(dialog->size(), FileDialogSize(*dialog));
    EXPECT_EQ(dialog->viewMode(), QFileDialog::Detail);
    const int em = dialog->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const QSize room = dialog->screen()->availableGeometry().size();
    // With an em of 13 pixels on a screen 1920 wide, 70 em is 910 and nine tenths is 1728, so 910
    // wins; on a screen 800 wide the limit of 720 would.
    EXPECT_EQ(dialog->width(), std::min(em * 70, room.width() * 9 / 10));
    EXPECT_GT(dialog->width(), 600);  // Qt's own 600 × 412 cut the columns
    EXPECT_LE(dialog->height(), room.height());
    auto* tree = dialog->findChild<QTreeView*>();
    ASSERT_NE(tree, nullptr);
    EXPECT_GE(tree->header()->sectionSize(0), em * 24);
    EXPECT_EQ(dialog->findChild<PicturePreview*>(), nullptr);  // only where asked for
}

TEST(FileDialogs, ThePicturePreviewShowsTheFileTheDialogIsOn)
{
    TempDir dir;
    // Twice as wide as high, so a preview that keeps the proportions measures kBox by kBox / 2.
    QImage big(800, 400, QImage::Format_RGB32);
    big.fill(Qt::red);
    const QString picture = dir.Path(QStringLiteral("big.png"));
    ASSERT_TRUE(big.save(picture));
    const QString text = dir.Write(QStringLiteral("notes.txt"), "not a picture");

    FileDialogSpec spec;
    spec.picturePreview = true;
    const auto dialog = MakeOpenFileDialog(nullptr, spec);
    auto* preview = dialog->findChild<PicturePreview*>();
    ASSERT_NE(preview, nullptr);
    emit dialog->currentChanged(picture);
    EXPECT_EQ(preview->ShownPath(), picture);
    EXPECT_EQ(preview->pixmap().size(), QSize(PicturePreview::kBox, PicturePreview::kBox / 2));
    EXPECT_EQ(preview->toolTip(), QStringLiteral("800 × 400 像素"));
    emit dialog->currentChanged(text);
    EXPECT_TRUE(preview->ShownPath().isEmpty());
    EXPECT_TRUE(preview->pixmap().isNull());
    EXPECT_EQ(preview->text(), QStringLiteral("无法预览"));
    // The label still says 无法预览 from the text file, so an empty text shows that a folder clears
    // it.
    emit dialog->currentChanged(dir.Path(QString()));  // a folder
    EXPECT_TRUE(preview->text().isEmpty());
}
