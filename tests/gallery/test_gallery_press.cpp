// SPDX-License-Identifier: MIT
#include "tests/gallery/gallery_fixture.h"

#include <QMouseEvent>
#include <QSignalSpy>

namespace {

void SendMove(QWidget* widget, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

}  // namespace

// Three columns; pictures 0..2 are 300 × 200 (image x 10..139, y 32..117 in
// their cells), 3 is 1 × 1000 (display width 0), 4 cannot be read.
class GalleryPress : public ::testing::Test {
protected:
    void SetUp() override
    {
        gallery = ShownGallery({450, 400});
        for (int i = 0; i < 3; ++i)
            gallery->List().Add(WritePicture(dir, QStringLiteral("p%1.png").arg(i), 300, 200));
        gallery->List().Add(WritePicture(dir, QStringLiteral("thin.png"), 1, 1000));
        gallery->List().Add(dir.Write(QStringLiteral("broken.png"), QByteArray("xx")));
        gallery->UpdateLayout();
    }
    // Press and release at p; the selection signals that came, in order.
    QList<QPair<int, int>> Click(QPoint p)
    {
        QSignalSpy spy(gallery.get(), &ImageGallery::selectionChanged);
        QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(spy.count(), 0) << "posted, not emitted at once";
        QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, p);
        QCoreApplication::processEvents();
        return SelectionSignals(spy);
    }
    TempDir dir;
    std::unique_ptr<TestGallery> gallery;
};

TEST_F(GalleryPress, PressOnAnImageSelectsItAndPostsOnce)
{
    using Signals = QList<QPair<int, int>>;
    EXPECT_EQ(Click({225, 75}), (Signals{{1, -1}}));
    EXPECT_EQ(gallery->List().Current(), 1);
    EXPECT_EQ(Click({225, 75}), Signals{});  // the current picture again
    EXPECT_EQ(Click({10, 32}), (Signals{{0, 1}}));
    EXPECT_EQ(Click({225, 130}), (Signals{{-1, 0}}));  // on picture 1's caption
    EXPECT_EQ(gallery->List().Current(), -1);
    EXPECT_EQ(Click({400, 390}), Signals{});  // empty space, nothing was current
}

TEST_F(GalleryPress, EmptySpaceDeselects)
{
    gallery->List().SetCurrent(2);
    EXPECT_EQ(Click({375, 375}), (QList<QPair<int, int>>{{-1, 2}}));
}

// The 1 × 1000 picture is shown 0 pixels wide at x 75 of its cell: a press
// within 4 pixels of it still takes it.
TEST_F(GalleryPress, PictureOfZeroWidthIsPressedNearIt)
{
    for (int x : {70, 79, 40}) {
        Click({x, 225});
        EXPECT_EQ(gallery->List().Current(), -1) << x;
    }
    for (int x : {71, 75, 78}) {
        gallery->List().SetCurrent(-1);
        QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, QPoint(x, 225));
        EXPECT_EQ(gallery->List().Current(), 3) << x;
        EXPECT_TRUE(gallery->m_dragging) << x;
        QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(x, 225));
    }
    EXPECT_EQ(gallery->List().Paths().size(), 5);
}

TEST_F(GalleryPress, UnreadablePictureIsPressedAnywhereInItsCell)
{
    QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, QPoint(151, 151));
    EXPECT_EQ(gallery->List().Current(), 4);
    EXPECT_TRUE(gallery->m_dragging);
    QTest::mouseMove(gallery->viewport(), QPoint(200, 200));
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());  // nothing to show of it
    QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(151, 151));
    EXPECT_FALSE(gallery->m_dragging);
}

TEST_F(GalleryPress, HandCursorOnlyOverAnImage)
{
    QWidget* vp = gallery->viewport();
    SendMove(vp, {75, 75}, Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
    SendMove(vp, {75, 130}, Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
    SendMove(vp, {200, 200}, Qt::NoButton);  // the broken picture's cell
    EXPECT_EQ(vp->cursor().shape(), Qt::PointingHandCursor);
    SendMove(vp, {400, 390}, Qt::NoButton);
    EXPECT_EQ(vp->cursor().shape(), Qt::ArrowCursor);
}
