// SPDX-License-Identifier: MIT
#include "tests/common/case_name.h"
#include "tests/gallery/gallery_fixture.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolTip>
#include <QUrl>
#include <ostream>

namespace {

// A window around the gallery that notes the keys that reach it.
class KeyWatcher : public QWidget {
public:
    QList<int> keys;

protected:
    // Qt hands a key on to the parent when the child ignores it, so a key noted here is one the
    // gallery left alone.
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};

}  // namespace

// Seven pictures in three columns (rows 0..2, the last holding only 6), the
// viewport two rows high.
class GalleryKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cells are 150 × 150, so 450 × 300 shows three columns and two whole rows.
        gallery = ShownGallery({450, 300});
        for (int i = 0; i < 7; ++i)
            gallery->List().Add(WritePicture(dir, QStringLiteral("p%1.png").arg(i), 300, 200));
        // Columns, rows and scroll range follow the list only after this call, and the key tests
        // depend on them.
        gallery->UpdateLayout();
    }
    // The selection signals one key brings, in order.
    QList<QPair<int, int>> Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // A new spy for each key, so the result holds no signals from earlier calls.
        QSignalSpy spy(gallery.get(), &ImageGallery::selectionChanged);
        QTest::keyClick(gallery.get(), Qt::Key(key), modifiers);
        // A signal emitted directly from the key handler would already be counted here.
        EXPECT_EQ(spy.count(), 0) << "posted, not emitted at once";
        QCoreApplication::processEvents();
        return SelectionSignals(spy);
    }
    // Declared before the gallery, so it is destroyed after it and the picture files outlast the
    // gallery that shows them.
    TempDir dir;
    std::unique_ptr<TestGallery> gallery;
};

// One key press: `from` is the current position before it and `to` the one expected after it.
struct KeyCase {
    const char* name;
    // May lie outside the list: -1 stands for no current picture, and 9 is past the seven there
    // are.
    int from;
    int key;
    // Equal to `from` where the key cannot move, and then no signal is expected either.
    int to;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class GalleryKeyMoves : public GalleryKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(GalleryKeyMoves, MoveTheCurrentPictureAndTellTheParentAsAPress)
{
    const KeyCase c = GetParam();
    // Sets the starting point without a signal, so the key's own is the one that Press returns.
    gallery->List().SetCurrent(c.from);
    using Signals = QList<QPair<int, int>>;
    // A move brings one signal with the new position first: RightByOne gives {2, 1}, and a start
    // without a current picture gives {0, -1}. The parentheses keep the macro from splitting its
    // argument at the comma inside the braces.
    EXPECT_EQ(Press(c.key), c.to == c.from ? Signals{} : (Signals{{c.to, c.from}}));
    EXPECT_EQ(gallery->List().Current(), c.to);
    // Moving the selection leaves the number of pictures alone.
    EXPECT_EQ(gallery->List().Paths().size(), 7);
}

// Up and Down move by 3, the page keys by 6, which is two rows of three. Down from 4 would be 7
// and stops at 6; PageUp from 4 would be -2 and stops at 0. Up from 1 stays at 1 instead of going
// to the first picture, since there is no row above. With no current picture, a key that moves
// forward begins at 0.
INSTANTIATE_TEST_SUITE_P(Table, GalleryKeyMoves,
                         ::testing::Values(KeyCase{"RightByOne", 1, Qt::Key_Right, 2},
                                           KeyCase{"RightAcrossARow", 2, Qt::Key_Right, 3},
                                           KeyCase{"RightStopsAtTheLast", 6, Qt::Key_Right, 6},
                                           KeyCase{"LeftByOne", 4, Qt::Key_Left, 3},
                                           KeyCase{"LeftStopsAtTheFirst", 0, Qt::Key_Left, 0},
                                           KeyCase{"DownByARow", 1, Qt::Key_Down, 4},
                                           KeyCase{"DownOntoTheShortLastRow", 4, Qt::Key_Down, 6},
                                           KeyCase{"DownInTheLastRowStays", 6, Qt::Key_Down, 6},
                                           KeyCase{"UpByARow", 5, Qt::Key_Up, 2},
                                           KeyCase{"UpInTheFirstRowStays", 1, Qt::Key_Up, 1},
                                           KeyCase{"HomeToTheFirst", 5, Qt::Key_Home, 0},
                                           KeyCase{"EndToTheLast", 1, Qt::Key_End, 6},
                                           KeyCase{"PageDownByTwoRows", 0, Qt::Key_PageDown, 6},
                                           KeyCase{"PageDownStopsAtTheLast", 2, Qt::Key_PageDown, 6},
                                           KeyCase{"PageUpByTwoRows", 6, Qt::Key_PageUp, 0},
                                           KeyCase{"PageUpStopsAtTheFirst", 4, Qt::Key_PageUp, 0},
                                           KeyCase{"NoneCurrentRightTakesTheFirst", -1, Qt::Key_Right, 0},
                                           KeyCase{"NoneCurrentDownTakesTheFirst", -1, Qt::Key_Down, 0},
                                           KeyCase{"PastTheEndEndTakesTheLast", 9, Qt::Key_End, 6}),
                         CaseName());

// Scrolling goes just far enough to show the whole row of the current picture, and not at all when
// that row is already in view.
TEST_F(GalleryKeys, TheCurrentPictureIsScrolledIntoView)
{
    QScrollBar* v = gallery->verticalScrollBar();
    gallery->List().SetCurrent(0);
    Press(Qt::Key_End);  // row 2: y 300..449 in a 300-high viewport
    // 450 - 300 = 150 brings the bottom of row 2 to the lower edge. The largest position is 151,
    // so this is not simply the end of the range.
    EXPECT_EQ(v->value(), 150);
    // From picture 6 to picture 3; at 150 the viewport shows y 150..449, and row 1 starts exactly
    // at its top.
    Press(Qt::Key_Up);  // row 1 is in view: no scrolling
    EXPECT_EQ(v->value(), 150);
    Press(Qt::Key_Up);  // row 0
    EXPECT_EQ(v->value(), 0);
}

TEST_F(GalleryKeys, KeysMoveNothingInAnEmptyListOrWithModifiers)
{
    gallery->List().SetCurrent(1);
    // With Control held, Right is no selection key: nothing is posted and the position stays.
    EXPECT_TRUE(Press(Qt::Key_Right, Qt::ControlModifier).isEmpty());
    EXPECT_EQ(gallery->List().Current(), 1);
    gallery->List().Clear();
    gallery->UpdateLayout();
    // Clear does not reset the current position, so it is set to -1 by hand.
    gallery->List().SetCurrent(-1);
    EXPECT_TRUE(Press(Qt::Key_End).isEmpty());
    EXPECT_EQ(gallery->List().Current(), -1);
}

TEST_F(GalleryKeys, APressTakesTheKeyboardFocus)
{
    gallery->activateWindow();
    // hasFocus can be true only in the active window, so the test cannot go on before the gallery
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(gallery.get()));
    // Takes the focus away first, so that the press has to bring it back.
    gallery->clearFocus();
    // This point is in the cell of picture 5 but below its image, which ends at y 267, so a press
    // beside a thumbnail takes the focus too.
    QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, QPoint(400, 280));
    QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(400, 280));
    EXPECT_TRUE(gallery->hasFocus());
    // Compares under a mask because the policy may hold other ways to take the focus as well.
    EXPECT_EQ(gallery->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST_F(GalleryKeys, EscapeCancelsADragAndTheListStaysAsItWas)
{
    const QStringList before = gallery->List().Paths();
    // Counts edits, so a change that was made and then taken back would show as well.
    QSignalSpy edits(&gallery->List(), &PictureList::edited);
    QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, QPoint(75, 75));
    // A release at this point would put the first picture behind the second, so the cancel has
    // something to prevent.
    QTest::mouseMove(gallery->viewport(), QPoint(260, 75));  // over B's right half
    ASSERT_TRUE(gallery->m_dragging);
    EXPECT_TRUE(gallery->m_dragWindow->isVisible());
    QTest::keyClick(gallery.get(), Qt::Key_Escape);
    EXPECT_FALSE(gallery->m_dragging);
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
    // Keys during the drag move nothing; the release after the cancel drops nothing.
    QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(260, 75));
    // A second release, outside the 450 × 300 viewport, where a live drag would remove the
    // picture.
    QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(500, 500));
    EXPECT_EQ(gallery->List().Paths(), before);
    // The press made picture 0 current, and the cancel does not undo that.
    EXPECT_EQ(gallery->List().Current(), 0);
    EXPECT_EQ(edits.count(), 0);
}

TEST(GalleryEscape, NeverReachesTheWindowAroundIt)
{
    KeyWatcher window;
    // The window is the parent and deletes the gallery, so no delete is needed here.
    auto* gallery = new TestGallery(&window);
    window.resize(400, 300);
    gallery->setGeometry(0, 0, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // No drag is under way, and the gallery still has to consume Escape.
    QTest::keyClick(gallery, Qt::Key_Escape);
    QTest::keyClick(gallery, Qt::Key_Delete);
    EXPECT_EQ(window.keys, QList<int>{Qt::Key_Delete});  // the window's command gets Delete
}

// A drag inside, a drag out and a drop of files each tell one edit, with how
// the list was before; restoring a state tells none.
TEST_F(GalleryKeys, EveryChangeByTheUserIsToldAsOneEdit)
{
    gallery->EnableDragReorder(true);
    gallery->EnableDragOut(true);
    QList<PictureList::State> befores;
    QStringList whats;
    // Both objects live in the same thread, so the lambda runs inside the emitting call and the
    // lists are filled when a release returns, without processEvents.
    QObject::connect(&gallery->List(), &PictureList::edited, gallery.get(),
            [&](const PictureList::State& before, const QString& what) {
                befores << before;
                whats << what;
            });
    const QStringList original = gallery->List().Paths();
    // A position other than 0 shows that the saved state really carries the scrolling. The point
    // (75, 75) is now at y 115 of the content, still on the first image, which ends at 117.
    gallery->verticalScrollBar()->setValue(40);
    QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, QPoint(75, 75));
    QTest::mouseMove(gallery->viewport(), QPoint(260, 75));
    QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(260, 75));
    ASSERT_EQ(whats, QStringList{QStringLiteral("移动图片")});
    // The state holds the list before the move, although the signal's effect is checked after it.
    EXPECT_EQ(befores.at(0).paths, original);
    EXPECT_EQ(befores.at(0).current, 0);  // the press made it current
    EXPECT_EQ(befores.at(0).viewTop, 40);

    const QStringList reordered = gallery->List().Paths();
    QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, QPoint(75, 75));
    QTest::mouseMove(gallery->viewport(), QPoint(75, 200));
    // x 600 is right of the 450 wide viewport, so this release takes the picture out.
    QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(600, 75));
    ASSERT_EQ(whats.size(), 2);
    EXPECT_EQ(whats.at(1), QStringLiteral("拖出图片"));
    EXPECT_EQ(befores.at(1).paths, reordered);
    EXPECT_EQ(gallery->List().Paths().size(), 6);

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(WritePicture(dir, QStringLiteral("new.png"), 20, 20))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(gallery->viewport(), &enter);
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(gallery->viewport(), &drop);
    ASSERT_EQ(whats.size(), 3);
    EXPECT_EQ(whats.at(2), QStringLiteral("导入图片"));
    // Six, the count after the drag out, so the state was taken before the import added its file.
    EXPECT_EQ(befores.at(2).paths.size(), 6);

    QSignalSpy changed(&gallery->List(), &PictureList::changed);
    // Goes back over three edits at once: paths, current position and scrolling return together,
    // with a single changed signal and no further edit told.
    gallery->RestoreState(befores.at(0));
    EXPECT_EQ(gallery->List().Paths(), original);
    EXPECT_EQ(gallery->List().Current(), 0);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 40);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(whats.size(), 3);
}

TEST(GalleryToolTip, NamesThePathThePixelsTheConvertedBytesAndTheModuleAddressAtTheDepth)
{
    TempDir dir;
    auto gallery = ShownGallery({450, 300});
    const QString picture = WritePicture(dir, QStringLiteral("图片 一.png"), 300, 200);
    // The extension lets the file into the list, but its content cannot be read as a picture.
    const QString broken = dir.Write(QStringLiteral("broken.png"), "xx");
    gallery->List().Add(picture);
    gallery->List().Add(broken);
    gallery->UpdateLayout();
    // 300 × 200 pixels at 2 bytes each are 120000 bytes.
    EXPECT_EQ(gallery->ToolTipText(0), picture + QStringLiteral("\n300 × 200 像素\n16位转换后 120000 字节\n编号 0，16位模块地址 0x00B00000"));
    // At 3 bytes a pixel the first picture takes 180000 bytes, 0x2BF20 in hexadecimal, so the
    // second starts at 0x00B00000 + 0x2BF20 = 0x00B2BF20.
    gallery->SetConversion(PixelFormat::Rgb888);
    EXPECT_EQ(gallery->ToolTipText(0), picture + QStringLiteral("\n300 × 200 像素\n24位转换后 180000 字节\n编号 0，24位模块地址 0x00B00000"));
    // The next address is past the first picture's 180000 bytes.
    EXPECT_EQ(gallery->ToolTipText(1), broken + QStringLiteral("\n无法读取图片\n编号 1，24位模块地址 0x00B2BF20"));
    // Position 2 is past the two pictures and gives an empty text.
    EXPECT_EQ(gallery->ToolTipText(2), QString());

    // Hovering a thumbnail shows its tip; the unreadable picture's whole
    // cell counts as its thumbnail.
    QWidget* vp = gallery->viewport();
    // The second point is 2 pixels into its cell, outside the 130 wide box of a readable picture,
    // so it hits only because the whole cell counts.
    for (const auto& [point, position] : {std::pair{QPoint(75, 75), 0}, std::pair{QPoint(152, 140), 1}}) {
        // Sending the help event directly avoids the delay of a real hover.
        QHelpEvent over(QEvent::ToolTip, point, vp->mapToGlobal(point));
        QCoreApplication::sendEvent(vp, &over);
        EXPECT_EQ(QToolTip::text(), gallery->ToolTipText(position)) << position;
    }
}
