// SPDX-License-Identifier: MIT
#include "gallery/gallery_drop_event.h"
#include "tests/gallery/gallery_fixture.h"

#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QUrl>
#include <ostream>
#include <string>

namespace {

// A window of this program that records the pictures dropped on it.
class DropTarget : public QWidget {
public:
    // Path and rectangle are copied out because the event does not outlive its delivery, and
    // returning true marks it handled. Other events go on to QWidget, which still has to show and
    // expose the window.
    bool event(QEvent* e) override
    {
        // static_cast makes no check of its own, so the type has to be compared first.
        if (e->type() == GalleryDropEvent::kType) {
            const auto* drop = static_cast<GalleryDropEvent*>(e);
            paths.append(drop->Path());
            rects.append(drop->Rect());
            return true;
        }
        return QWidget::event(e);
    }
    // Both lists grow together, so the same index in paths and rects belongs to one drop.
    QStringList paths;
    QList<QRect> rects;
};

// Builds the move by hand because the caller has to choose the buttons held, for which
// QTest::mouseMove has no parameter. The event has been handled when this returns.
void SendMove(QWidget* widget, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, p, widget->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

}  // namespace

class GalleryDrag : public FivePictureGallery {
protected:
    // Presses on the centre of picture `from` and releases at `to`, moving
    // there first with the button held.
    void Drag(int from, QPoint to)
    {
        // The grab point is the picture's centre, (225, 75) for B, and the drag distance counts
        // from there. Signals posted during the gesture are still queued when Drag returns.
        QTest::mousePress(Vp(), Qt::LeftButton, {}, Centre(from));
        QTest::mouseMove(Vp(), to);
        QTest::mouseRelease(Vp(), Qt::LeftButton, {}, to);
    }
};

// One drag inside the gallery: `from` is a zero-based position, `to` a viewport point and `order`
// the letters expected afterwards.
struct ReorderCase {
    int from;
    QPoint to;
    const char* order;
    // The position where the dragged picture ends up, not where it started: A in BCADE gives 2.
    int current;
};

// "A_to_160x75".
std::string ReorderName(const ReorderCase& c)
{
    // Test names may hold only letters, digits and underscores, so a case with a negative
    // coordinate would not fit this pattern. Start and target together keep the names distinct.
    return std::string(1, char('A' + c.from)) + "_to_" + std::to_string(c.to.x()) + "x" + std::to_string(c.to.y());
}

// GoogleTest finds this by argument-dependent lookup and prints the case readably when it fails.
void PrintTo(const ReorderCase& c, std::ostream* os) { *os << ReorderName(c) << " gives " << c.order; }

// Takes WithParamInterface rather than TestWithParam, because GalleryDrag already brings the
// ::testing::Test base and a second one would be ambiguous.
class GalleryReorder : public GalleryDrag, public ::testing::WithParamInterface<ReorderCase> {};

TEST_P(GalleryReorder, DropsIntoPlace)
{
    const ReorderCase c = GetParam();
    // Set up before the press, so that the press's own signal is counted.
    QSignalSpy spy(gallery.get(), &ImageGallery::selectionChanged);
    Drag(c.from, c.to);
    // The selection signal is posted, so the spy stays empty until the event loop has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(Order(), QString::fromLatin1(c.order));
    EXPECT_EQ(gallery->List().Current(), c.current);
    EXPECT_FALSE(gallery->m_dragging);
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    // Only the press that selected posts; a reorder does not.
    EXPECT_EQ(spy.count(), 1);
}

// D's cell spans x 0..149 and y 150..299, so x 40 drops before it and x 110 after it. Taking A out
// shifts the later pictures down by one: after D is slot 4, which becomes position 3. D moving
// forward to slot 1 needs no such correction. The point (10, 10) lies above A's image, so the
// whole cell counts as the drop target.
INSTANTIATE_TEST_SUITE_P(
    Table, GalleryReorder,
    ::testing::Values(ReorderCase{0, {40, 225}, "BCADE", 2},    // left half of D
                      ReorderCase{0, {110, 225}, "BCDAE", 3},   // right half of D
                      ReorderCase{0, {260, 75}, "BACDE", 1},    // right half of B
                      ReorderCase{0, {160, 75}, "ABCDE", 0},    // left half of B
                      ReorderCase{0, {20, 75}, "ABCDE", 0},     // A itself, left half
                      ReorderCase{0, {140, 75}, "ABCDE", 0},    // A itself, right half
                      ReorderCase{3, {160, 75}, "ADBCE", 1},    // D to the left half of B
                      ReorderCase{3, {140, 75}, "ADBCE", 1},    // D to the right half of A
                      ReorderCase{3, {225, 75}, "ADBCE", 1},    // B's centre column: before it
                      ReorderCase{3, {226, 75}, "ABDCE", 2},    // just right of it: after
                      ReorderCase{0, {260, 225}, "BCDEA", 4},   // after the last picture
                      ReorderCase{4, {10, 10}, "EABCD", 0},     // before the first
                      ReorderCase{0, {375, 225}, "ABCDE", 0}),  // empty space
    [](const ::testing::TestParamInfo<ReorderCase>& info) { return ReorderName(info.param); });

// Follows the feedback window through one drag: placed by the press, shown once the squared
// distance exceeds 25, and hidden again when the pointer comes back.
TEST_F(GalleryDrag, FeedbackWindowShowsBeyondTheThreshold)
{
    QTest::mousePress(Vp(), Qt::LeftButton, {}, QPoint(75, 75));
    const QRect armed = gallery->m_dragWindow->geometry();
    // The window covers the thumbnail exactly: a 130 × 86 image centred in a 150 × 150 cell starts
    // at (10, 32). It is placed at the press although it is still hidden.
    EXPECT_EQ(armed, QRect(Vp()->mapToGlobal(QPoint(10, 32)), QSize(130, 86)));
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    QTest::mouseMove(Vp(), QPoint(78, 79));  // 3² + 4² = 25: not beyond
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    QTest::mouseMove(Vp(), QPoint(81, 75));  // 36
    EXPECT_TRUE(gallery->m_dragWindow->isVisible());
    // The window keeps its offset to the pointer: 81 - 75 moves it 6 to the right.
    EXPECT_EQ(gallery->m_dragWindow->geometry(), armed.translated(6, 0));
    // The expected value is about 0.659; the tolerance leaves room for a platform that rounds
    // opacity to steps of 1/255.
    EXPECT_NEAR(gallery->m_dragWindow->windowOpacity(), 168.0 / 255.0, 0.01);
    EXPECT_TRUE(gallery->m_dragWindow->windowFlags() & Qt::FramelessWindowHint);
    // It has to be a top-level window, as a child would be clipped at its parent's edge when the
    // drag leaves the gallery.
    EXPECT_TRUE(gallery->m_dragWindow->isWindow());
    // 2² + 2² = 8, so the threshold is tested afresh on this move and having passed it once does
    // not count.
    QTest::mouseMove(Vp(), QPoint(77, 77));  // back within 5 pixels
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, QPoint(77, 77));
    EXPECT_EQ(Order(), QStringLiteral("ABCDE"));
}

TEST_F(GalleryDrag, ReleaseBelowTheThresholdMovesNothing)
{
    // B is grabbed at x 225, so the distance is 4 and its square 16, not beyond 25. The press
    // still makes B current.
    Drag(1, QPoint(229, 75));
    EXPECT_EQ(Order(), QStringLiteral("ABCDE"));
    EXPECT_EQ(gallery->List().Current(), 1);
}

TEST_F(GalleryDrag, ReorderOffChangesNothing)
{
    // The same gesture gives BCDAE in the table above while reordering is on.
    gallery->EnableDragReorder(false);
    Drag(0, QPoint(110, 225));
    EXPECT_EQ(Order(), QStringLiteral("ABCDE"));
}

// One drag out of the gallery; `pictures` is the count before it and `from` the position dragged.
struct DragOutCase {
    int pictures;
    int from;
    // The current position after the removal, -1 once the list is empty.
    int current;
    int posted;  // lParam: the old position
};

// Built from two fields only, so a further case needs a new pair of them to keep the names unique.
std::string DragOutName(const DragOutCase& c)
{
    return "Picture" + std::to_string(c.from) + "_of_" + std::to_string(c.pictures);
}

void PrintTo(const DragOutCase& c, std::ostream* os)
{
    *os << DragOutName(c) << ": current " << c.current << ", posted old " << c.posted;
}

class GalleryDragOut : public GalleryDrag, public ::testing::WithParamInterface<DragOutCase> {};

TEST_P(GalleryDragOut, RemovesAndNotifies)
{
    const DragOutCase c = GetParam();
    // Trims from the end, so the pictures that stay keep their positions.
    while (gallery->List().Count() > c.pictures)
        gallery->List().Remove(gallery->List().Count() - 1);
    gallery->UpdateLayout();
    QSignalSpy spy(gallery.get(), &ImageGallery::selectionChanged);
    // x -30 is left of the viewport, which makes the release a drag out instead of a reorder.
    Drag(c.from, QPoint(-30, 75));
    EXPECT_EQ(spy.count(), 0);  // both posted: the press's and the removal's
    QCoreApplication::processEvents();
    // Stops here on a wrong count, because the next lines read entry 1. Entry 0 is the press's
    // signal, entry 1 the removal's, with the new position first and the old one second.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toInt(), c.current);
    EXPECT_EQ(spy.at(1).at(1).toInt(), c.posted);
    EXPECT_EQ(gallery->List().Count(), c.pictures - 1);
    EXPECT_EQ(gallery->List().Current(), c.current);
}

// Removing the last of five steps the current position back from 4 to 3. Removing B leaves it at
// 1, where C now stands. Removing the one picture there is leaves -1.
INSTANTIATE_TEST_SUITE_P(Table, GalleryDragOut,
                         ::testing::Values(DragOutCase{5, 4, 3, 4}, DragOutCase{5, 1, 1, 1}, DragOutCase{1, 0, -1, 0}),
                         [](const ::testing::TestParamInfo<DragOutCase>& info) { return DragOutName(info.param); });

TEST_F(GalleryDrag, DragOutOffersThePictureToTheWindowUnderThePointer)
{
    DropTarget target;
    target.setGeometry(600, 100, 150, 150);  // the offscreen screen is 800 wide
    target.show();
    // The window has to be on screen before the release, or there would be nothing under the
    // pointer to receive the picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    const QPoint global(675, 175);
    // The release point is fixed on the screen and mapped back, so it hits the target's centre
    // wherever the gallery stands.
    const QPoint release = Vp()->mapFromGlobal(global);
    Drag(1, release);
    // No processEvents comes before this check, so the drop has to arrive while the release is
    // handled.
    ASSERT_EQ(target.paths.size(), 1);
    EXPECT_EQ(QFileInfo(target.paths.at(0)).baseName(), QStringLiteral("B"));
    // The rectangle is in screen coordinates and centred on the pointer, because B was grabbed at
    // its centre: 65 and 43 are half of 130 and 86.
    EXPECT_EQ(target.rects.at(0), QRect(675 - 65, 175 - 43, 130, 86));
    EXPECT_EQ(Order(), QStringLiteral("ACDE"));
}

TEST_F(GalleryDrag, DragOutOffSendsButKeepsThePicture)
{
    // The switch affects the removal alone: the target window is still told of the drop.
    gallery->EnableDragOut(false);
    DropTarget target;
    target.setGeometry(600, 100, 150, 150);  // the offscreen screen is 800 wide
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    QSignalSpy spy(gallery.get(), &ImageGallery::selectionChanged);
    Drag(2, Vp()->mapFromGlobal(QPoint(650, 150)));
    QCoreApplication::processEvents();
    EXPECT_EQ(target.paths.size(), 1);
    EXPECT_EQ(Order(), QStringLiteral("ABCDE"));
    EXPECT_EQ(spy.count(), 1);  // the press only
}

TEST_F(GalleryDrag, ReleaseOnTheBorderCountsAsOutside)
{
    // x -1 is the first column left of the viewport, and no window has to accept the picture for A
    // to be removed.
    Drag(0, QPoint(-1, 75));
    EXPECT_EQ(Order(), QStringLiteral("BCDE"));
}

TEST_F(GalleryDrag, CutThumbnailDraggedJustAboveTheTopIsRemovedWithoutFeedback)
{
    // Twelve pictures make 4 rows, 600 high, so position 60 can be reached. The five of the
    // fixture fill 300 and leave nothing to scroll.
    for (const char* name : {"F", "G", "H", "I", "J", "K", "L"})
        gallery->List().Add(WritePicture(dir, QString::fromLatin1(name) + QStringLiteral(".png"), 300, 200));
    gallery->UpdateLayout();
    gallery->verticalScrollBar()->setValue(60);  // row 0's images now span y -28..57
    QTest::mousePress(Vp(), Qt::LeftButton, {}, QPoint(75, 2));
    ASSERT_EQ(gallery->List().Current(), 0);
    // The move is 4 pixels, within the threshold, so no feedback appears. The release still
    // removes A, because leaving the viewport decides that and not the distance.
    QTest::mouseMove(Vp(), QPoint(75, -2));
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, QPoint(75, -2));
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    EXPECT_EQ(Order(), QStringLiteral("BCDEFGHIJKL"));
}

TEST_F(GalleryDrag, LostReleaseEndsTheDragWithoutRemoving)
{
    QTest::mousePress(Vp(), Qt::LeftButton, {}, QPoint(75, 75));
    QTest::mouseMove(Vp(), QPoint(-40, 75));
    ASSERT_TRUE(gallery->m_dragWindow->isVisible());
    // The button came up over another window: the next movement we see has
    // no button held.
    SendMove(Vp(), QPoint(100, 100), Qt::NoButton);
    EXPECT_FALSE(gallery->m_dragging);
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    // This point would take A out if the drag were still on; the move without a button has already
    // ended it.
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, QPoint(-40, 75));
    EXPECT_EQ(Order(), QStringLiteral("ABCDE"));
}

TEST_F(GalleryDrag, EmptiedListDuringADragRemovesNothing)
{
    DropTarget target;
    target.setGeometry(600, 100, 150, 150);  // the offscreen screen is 800 wide
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    // x 375 is in the third column, so the press makes position 2 current.
    QTest::mousePress(Vp(), Qt::LeftButton, {}, QPoint(375, 75));
    const QPoint out = Vp()->mapFromGlobal(QPoint(675, 175));
    QTest::mouseMove(Vp(), out);
    // Clear leaves the current position at 2, which the single new picture does not reach.
    gallery->List().Clear();
    gallery->List().Add(WritePicture(dir, QStringLiteral("Z.png"), 300, 200));
    gallery->UpdateLayout();  // the current position 2 is past the list now
    // Delivers the press's signal now, so that the spy below counts what the release brings and
    // nothing earlier.
    QCoreApplication::processEvents();
    QSignalSpy spy(gallery.get(), &ImageGallery::selectionChanged);
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, out);
    QCoreApplication::processEvents();
    EXPECT_EQ(Order(), QStringLiteral("Z"));
    EXPECT_TRUE(target.paths.isEmpty());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(gallery->m_dragging);
}

TEST_F(GalleryDrag, AutoScrollNearTheEdges)
{
    for (int i = 0; i < 13; ++i)
        gallery->List().Add(WritePicture(dir, QStringLiteral("x%1.png").arg(i), 300, 200));
    gallery->UpdateLayout();  // 18 pictures, 6 rows: positions 0..501
    // The bar clamps to its range, so this works only after UpdateLayout has set the new one.
    gallery->verticalScrollBar()->setValue(200);
    QScrollBar* bar = gallery->verticalScrollBar();
    // 175 + 200 = 375 lies in row 2, which starts at 300; its first picture is 6.
    QTest::mousePress(Vp(), Qt::LeftButton, {}, QPoint(75, 175));  // picture 6
    ASSERT_TRUE(gallery->m_dragging);
    EXPECT_FALSE(gallery->IsAutoScrollRunning());

    QTest::mouseMove(Vp(), QPoint(75, 10));
    EXPECT_TRUE(gallery->IsAutoScrollRunning());
    // The tick is called directly, so the steps can be checked without waiting for the timer: 200,
    // 160, 120.
    gallery->OnAutoScrollTick();
    EXPECT_EQ(bar->value(), 160);
    gallery->OnAutoScrollTick();
    EXPECT_EQ(bar->value(), 120);

    QTest::mouseMove(Vp(), QPoint(75, 35));  // timer zone, but not the scroll zone
    EXPECT_TRUE(gallery->IsAutoScrollRunning());
    gallery->OnAutoScrollTick();
    EXPECT_EQ(bar->value(), 120);

    // Back in the middle, away from both edges, the timer stops.
    QTest::mouseMove(Vp(), QPoint(75, 200));
    EXPECT_FALSE(gallery->IsAutoScrollRunning());

    QTest::mouseMove(Vp(), QPoint(75, 395));
    EXPECT_TRUE(gallery->IsAutoScrollRunning());
    gallery->OnAutoScrollTick();
    EXPECT_EQ(bar->value(), 160);

    QTest::mouseMove(Vp(), QPoint(75, 405));  // outside the viewport
    EXPECT_FALSE(gallery->IsAutoScrollRunning());
    // Returns to the edge zone so that the drag ends there and the release has to leave the timer
    // stopped.
    QTest::mouseMove(Vp(), QPoint(75, 395));
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, QPoint(75, 395));
    EXPECT_FALSE(gallery->IsAutoScrollRunning());
    gallery->OnAutoScrollTick();  // a late tick after the release does nothing
    EXPECT_EQ(bar->value(), 160);
}

TEST_F(GalleryDrag, FilesDroppedFromAFileManagerAreImported)
{
    gallery->List().Clear();
    const QString a = WritePicture(dir, QStringLiteral("a.PNG"), 20, 20);
    const QString b = dir.Write(QStringLiteral("b.txt"), "text");
    const QString c = WritePicture(dir, QStringLiteral("c.jpg"), 20, 20);
    QMimeData mime;
    // Two local pictures, a text file and a remote picture: the local pictures are taken, in the
    // order given, and an upper-case extension counts.
    mime.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl(QStringLiteral("https://example.invalid/d.png")),
                  QUrl::fromLocalFile(c)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Vp(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Vp(), &drop);
    EXPECT_EQ(gallery->List().Paths(), (QStringList{a, c}));
    // The test does not call UpdateLayout here, so the drop itself has to bring the layout up to
    // date.
    EXPECT_EQ(gallery->Rows(), 1);

    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(b)});
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &text, Qt::NoButton, Qt::NoModifier);
    // Starts from a known state, so an accepted event afterwards could only come from the gallery.
    refused.ignore();
    QCoreApplication::sendEvent(Vp(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}
