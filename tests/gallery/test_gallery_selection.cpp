// SPDX-License-Identifier: MIT
// More than one picture chosen with Ctrl and Shift, and the thumbnail size.
#include "tests/gallery/gallery_fixture.h"

#include <QWheelEvent>

namespace {

// Drives the five pictures A to E with real mouse, key and wheel events. The tests rely on three
// columns of 150 pixels: A, B and C fill the first row, D and E begin the second.
class GallerySelection : public FivePictureGallery {
protected:
    void Click(int position, Qt::KeyboardModifiers modifiers = {})
    {
        // Press and release come at the same point with no move between them, so this is a click
        // and not a drag.
        QTest::mouseClick(Vp(), Qt::LeftButton, modifiers, Centre(position));
    }
    void Wheel(int notches, Qt::KeyboardModifiers modifiers)
    {
        // Qt counts 120 units of angle to a wheel notch; a positive count enlarges the thumbnails
        // when Ctrl is held.
        QWheelEvent wheel(QPointF(50, 50), QPointF(Vp()->mapToGlobal(QPoint(50, 50))), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Vp(), &wheel);
    }
};

}  // namespace

TEST_F(GallerySelection, CtrlAndShiftPressesChooseMoreThanOnePicture)
{
    Click(1);
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(gallery->List().Selected(), (QList<int>{1, 3}));
    EXPECT_EQ(gallery->List().Current(), 3);
    // The range from 3 to 4 replaces the earlier choice, so 1 drops out.
    Click(4, Qt::ShiftModifier);  // from the last Ctrl press
    EXPECT_EQ(gallery->List().Selected(), (QList<int>{3, 4}));
    // With Ctrl held too, the range joins what is already chosen: counted from 3 it covers 0 to 3,
    // and 4 stays.
    Click(0, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(gallery->List().Selected(), (QList<int>{0, 1, 2, 3, 4}));
    // A plain click picks one again.
    Click(2);
    EXPECT_EQ(gallery->List().Selected(), QList<int>{2});
}

TEST_F(GallerySelection, ShiftWithAnArrowKeyExtendsAndCtrlASelectsAll)
{
    Click(0);
    QTest::keyClick(gallery.get(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(gallery.get(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(gallery->List().Selected(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(gallery->List().Current(), 2);
    // Without Shift the key moves on from the current picture, 2, and drops the rest; the step
    // also crosses from the end of the first row to the second.
    QTest::keyClick(gallery.get(), Qt::Key_Right);
    EXPECT_EQ(gallery->List().Selected(), QList<int>{3});
    QTest::keyClick(gallery.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(gallery->List().Selected(), (QList<int>{0, 1, 2, 3, 4}));
}

TEST_F(GallerySelection, DraggingOneOfTheSelectedMovesThemAll)
{
    Click(0);
    Click(2, Qt::ControlModifier);
    // Created after the clicks, so it counts the edits of the drop alone.
    QSignalSpy edits(&gallery->List(), &PictureList::edited);
    // Grab C (selected with A) and drop it on E's right half: after E.
    QTest::mousePress(Vp(), Qt::LeftButton, {}, Centre(2));
    EXPECT_EQ(gallery->List().Selected(), (QList<int>{0, 2}));  // kept for the drag
    QTest::mouseMove(Vp(), QPoint(260, 225));
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, QPoint(260, 225));
    // A and C leave BDE and go in behind E in their old order, at positions 3 and 4. The selection
    // and the current picture move with them, and both moves are reported as one edit.
    EXPECT_EQ(Order(), QStringLiteral("BDEAC"));
    EXPECT_EQ(gallery->List().Selected(), (QList<int>{3, 4}));
    EXPECT_EQ(gallery->List().Current(), 4);
    EXPECT_EQ(edits.count(), 1);
}

TEST_F(GallerySelection, AClickWithoutADragOnOneOfTheSelectedPicksItAlone)
{
    Click(0);
    Click(2, Qt::ControlModifier);
    // The press keeps both pictures chosen, as a drag might follow; the release without a move
    // then narrows the choice to this one.
    Click(0);
    EXPECT_EQ(gallery->List().Selected(), QList<int>{0});
    EXPECT_EQ(Order(), QStringLiteral("ABCDE"));
}

TEST_F(GallerySelection, DraggingTheSelectionOutRemovesItAll)
{
    Click(1);
    Click(3, Qt::ControlModifier);
    QTest::mousePress(Vp(), Qt::LeftButton, {}, Centre(3));
    QTest::mouseMove(Vp(), QPoint(75, 200));
    // x 600 lies outside the 450 pixel viewport, which makes this a drop outside the gallery.
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, QPoint(600, 75));
    EXPECT_EQ(Order(), QStringLiteral("ACE"));
    EXPECT_EQ(gallery->List().Current(), 1);  // C, after the first removed
}

TEST_F(GallerySelection, CtrlWheelAndCtrlPlusMinusChangeTheThumbnailSizeWithinItsRange)
{
    QSignalSpy sized(gallery.get(), &ImageGallery::thumbnailSizeChanged);
    EXPECT_EQ(gallery->ThumbBox(), ImageGallery::kThumbBox);
    Wheel(1, Qt::ControlModifier);
    EXPECT_EQ(gallery->ThumbBox(), ImageGallery::kThumbBox + ImageGallery::kThumbStep);
    // The cell adds a margin of 10 pixels on each side of the box.
    EXPECT_EQ(gallery->Cell(), gallery->ThumbBox() + 20);
    EXPECT_EQ(gallery->Columns(), 450 / gallery->Cell());
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 0);  // the wheel did not scroll
    // Two steps down from one above the default end one below it.
    QTest::keyClick(gallery.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(gallery.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(gallery->ThumbBox(), ImageGallery::kThumbBox - ImageGallery::kThumbStep);
    // More presses than the range has steps, here and in the loop below, show that the size stops
    // at its limits.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(gallery.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(gallery->ThumbBox(), ImageGallery::kLeastThumbBox);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(gallery.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(gallery->ThumbBox(), ImageGallery::kMostThumbBox);
    // The cell is now 512 + 20 = 532 pixels, wider than the view, so 450 / 532 gives 0; the layout
    // must still keep one column.
    EXPECT_EQ(gallery->Columns(), 1);
    EXPECT_EQ(sized.last().at(0).toInt(), ImageGallery::kMostThumbBox);
    // Hit tests and display sizes follow the size.
    EXPECT_EQ(gallery->DisplaySize(0), QSize(512, 341));
    // 266 is the middle of the 532 pixel cell.
    EXPECT_EQ(gallery->HitTest(QPoint(266, 266), true), 0);
}

TEST_F(GallerySelection, LargerThumbnailsAreDrawnAtTheirSize)
{
    gallery->SetThumbBox(256);
    const QImage shot = PaintSettled(*gallery);
    // Cell 276: picture A's 256 × 170 image is centred at 138, 138.
    const QColor red(Qt::red);
    // The image spans x 10 to 265 and, being 170 high, y 53 to 222. The first two probes sit near
    // its left and right edges, where a 130 pixel thumbnail would not reach; y 40 is still in the
    // cell but above the image.
    EXPECT_TRUE(Near(QColor(shot.pixel(12, 138)), red));
    EXPECT_TRUE(Near(QColor(shot.pixel(265, 138)), red));
    EXPECT_TRUE(Near(QColor(shot.pixel(138, 60)), red));
    EXPECT_FALSE(Near(QColor(shot.pixel(138, 40)), red));
}

TEST(GalleryEmpty, SaysHowToAddPictures)
{
    auto gallery = ShownGallery({450, 400});
    // The three phrases mean import pictures, drop here and picture list.
    EXPECT_TRUE(ImageGallery::EmptyHint().contains(QStringLiteral("导入图片")));
    EXPECT_TRUE(ImageGallery::EmptyHint().contains(QStringLiteral("拖到这里")));
    EXPECT_TRUE(ImageGallery::EmptyHint().contains(QStringLiteral("图片列表")));
    const QImage shot = PaintSettled(*gallery);
    // Text in the middle of the view, nothing but background at the top.
    const auto inked = [](const QImage& image, const QRect& area) {
        int count = 0;
        // The background's red runs from 198 to 219, so a limit of 170 counts the darker text and
        // none of the gradient.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += QColor(image.pixel(x, y)).red() < 170 ? 1 : 0;
        return count;
    };
    EXPECT_GT(inked(shot, QRect(0, 150, 450, 100)), 100);
    EXPECT_EQ(inked(shot, QRect(0, 0, 450, 100)), 0);
    // With a picture the hint is gone.
    TempDir dir;
    gallery->List().Add(WritePicture(dir, QStringLiteral("a.png"), 10, 10));
    // The area starts at x 160 and y 150, clear of the first cell, so the picture, its number and
    // its caption cannot be taken for the hint.
    EXPECT_EQ(inked(PaintSettled(*gallery), QRect(160, 150, 290, 100)), 0);
}
