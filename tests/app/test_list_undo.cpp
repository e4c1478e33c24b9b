// SPDX-License-Identifier: MIT
#include "app/list_history.h"
#include "tests/app/scripted_window.h"
#include "tests/common/numbered_paths.h"

#include <QAbstractButton>
#include <QAction>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

// Runs list changes through the window and checks that undo and redo bring back the pictures
// together with the current one and the scroll position. The changes come from commands, from
// mouse drags on the gallery's viewport and from keys, and all land on the one undo stack. SetUp
// shows the window first, because scroll ranges, mouse positions and key focus depend on a window
// that is laid out and on screen.
class ListUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.dlg.resize(w.dlg.sizeHint());
        w.dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
    }
    ImageGallery& Gallery() { return w.dlg.Gallery(); }
    QUndoStack& Stack() { return w.dlg.History().Stack(); }
    int Scroll() { return Gallery().verticalScrollBar()->value(); }
    // The scroll position is set last, so it holds even if choosing the current picture moves the
    // view.
    void SetView(int current, int scroll)
    {
        Gallery().List().SetCurrent(current);
        Gallery().verticalScrollBar()->setValue(scroll);
    }
    // Mouse events have to go to the viewport, while keys are sent to the gallery itself.
    QWidget* Vp() { return Gallery().viewport(); }
    // The viewport point of the middle of picture `k`'s cell.
    QPoint Centre(int k)
    {
        // Cells are 150 pixels square and filled row by row. With 4 columns, picture 5 is in
        // column 1 of row 1, so its middle is at x 225 and y 225 less the scroll position.
        const int columns = Gallery().Columns();
        return QPoint(k % columns * 150 + 75, k / columns * 150 + 75 - Scroll());
    }

    ScriptedWindow w;
};

TEST_F(ListUndo, ImportDeleteAndDeleteAllComeBackWithTheirCurrentPictureAndScroll)
{
    EXPECT_FALSE(Stack().canUndo());
    w.Import(Numbered(30));
    // The scroll bar clamps its value, so with a shorter range the 300 set below would not be
    // kept.
    ASSERT_GT(Gallery().verticalScrollBar()->maximum(), 300);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("导入图片"));

    SetView(7, 300);
    Trigger(w.dlg, Cmd::DeleteSelected);
    const QStringList afterDelete = w.List();
    EXPECT_EQ(afterDelete.size(), 29);
    // A view different from the one before the first delete, so each undo has to restore its own.
    SetView(2, 0);
    w.prompts->answers.push_back(MsgAnswer::Yes);
    Trigger(w.dlg, Cmd::DeleteAll);
    EXPECT_TRUE(w.List().isEmpty());
    EXPECT_EQ(Gallery().List().Current(), -1);

    Act(w.dlg, Cmd::Undo)->trigger();  // delete all
    EXPECT_EQ(w.List(), afterDelete);
    // Current picture and scroll are those from just before Delete All, not the ones left by it.
    EXPECT_EQ(Gallery().List().Current(), 2);
    EXPECT_EQ(Scroll(), 0);
    Act(w.dlg, Cmd::Undo)->trigger();  // delete selected
    EXPECT_EQ(w.List(), Numbered(30));
    EXPECT_EQ(Gallery().List().Current(), 7);
    EXPECT_EQ(Scroll(), 300);
    Act(w.dlg, Cmd::Undo)->trigger();  // the import
    EXPECT_TRUE(w.List().isEmpty());
    EXPECT_FALSE(Act(w.dlg, Cmd::Undo)->isEnabled());

    EXPECT_TRUE(Act(w.dlg, Cmd::Redo)->isEnabled());
    // Two redos repeat the import and the single delete. Delete All stays undone, which is why the
    // Redo tip below names it.
    Act(w.dlg, Cmd::Redo)->trigger();
    Act(w.dlg, Cmd::Redo)->trigger();
    EXPECT_EQ(w.List(), afterDelete);
    EXPECT_EQ(Gallery().List().Current(), 7);  // after the delete: the next picture took the place
    EXPECT_EQ(Scroll(), 300);
    EXPECT_EQ(Act(w.dlg, Cmd::Redo)->statusTip(), QStringLiteral("重做删除所有图片"));
    EXPECT_EQ(Act(w.dlg, Cmd::Undo)->statusTip(), QStringLiteral("撤销删除选中图片"));
}

TEST_F(ListUndo, CommandsThatChangeNothingLeaveNoStep)
{
    w.Import({});                                     // cancelled
    w.Import({QStringLiteral("/p/notes.txt")});        // nothing accepted
    Trigger(w.dlg, Cmd::DeleteSelected);         // nothing current
    Trigger(w.dlg, Cmd::DeleteAll);              // nothing to delete
    EXPECT_FALSE(Stack().canUndo());
}

TEST_F(ListUndo, DragReorderAndDragOutAreUndone)
{
    w.Import(Numbered(5));
    const QStringList original = w.List();
    // 40 pixels right of the middle is x 115 within a 150 pixel cell. A drop there goes behind
    // picture 1, so picture 0 ends up at index 1.
    const QPoint into = Centre(1) + QPoint(40, 0);  // right half of picture 1
    QTest::mousePress(Vp(), Qt::LeftButton, {}, Centre(0));
    QTest::mouseMove(Vp(), into);
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, into);
    EXPECT_EQ(w.List().at(1), original.at(0));
    EXPECT_EQ(Stack().undoText(), QStringLiteral("移动图片"));

    // A negative x lies left of the viewport. Letting go there takes the picture out of the list,
    // leaving 4.
    const QPoint outside(-20, 40);
    QTest::mousePress(Vp(), Qt::LeftButton, {}, Centre(3));
    QTest::mouseMove(Vp(), outside);
    QTest::mouseRelease(Vp(), Qt::LeftButton, {}, outside);
    EXPECT_EQ(w.List().size(), 4);
    EXPECT_EQ(Stack().undoText(), QStringLiteral("拖出图片"));

    Stack().undo();
    EXPECT_EQ(w.List().size(), 5);
    // Undoing a drag makes the dragged picture current at its old place: 3 here, then 0 for the
    // move.
    EXPECT_EQ(Gallery().List().Current(), 3);
    Stack().undo();
    EXPECT_EQ(w.List(), original);
    EXPECT_EQ(Gallery().List().Current(), 0);
}

TEST_F(ListUndo, PicturesGivenAtTheStartAreNoStep)
{
    // The empty string means no list file, only pictures.
    w.dlg.StartWith(QString(), Numbered(3));
    EXPECT_EQ(w.List().size(), 3);
    EXPECT_FALSE(Stack().canUndo());
}

TEST_F(ListUndo, KeysOfTheWindowUndoRedoAndDelete)
{
    w.Import(Numbered(4));
    w.dlg.activateWindow();
    // Keyboard focus needs an active window, so the test stops here if the desktop does not grant
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.dlg));
    // The click makes picture 1 current and gives the gallery the focus; Right then moves on to 2,
    // the one Delete removes.
    QTest::mouseClick(Vp(), Qt::LeftButton, {}, Centre(1));
    ASSERT_TRUE(Gallery().hasFocus());
    QTest::keyClick(&Gallery(), Qt::Key_Right);
    EXPECT_EQ(Gallery().List().Current(), 2);
    QTest::keyClick(&Gallery(), Qt::Key_Delete);  // as "删除选中图片"
    EXPECT_EQ(w.List(), (QStringList{"/p/0.png", "/p/1.png", "/p/3.png"}));
    EXPECT_EQ(Stack().undoText(), QStringLiteral("删除选中图片"));
    QTest::keyClick(&Gallery(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.List(), Numbered(4));
    QTest::keyClick(&Gallery(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.List().size(), 3);
    // Escape leaves the window open, in the gallery and elsewhere; closing
    // asks about the changes.
    QTest::keyClick(&Gallery(), Qt::Key_Escape);
    EXPECT_TRUE(w.dlg.isVisible());
    Button(w.dlg, Cmd::ImportPictures)->setFocus();
    QTest::keyClick(Button(w.dlg, Cmd::ImportPictures), Qt::Key_Escape);
    EXPECT_TRUE(w.dlg.isVisible());
    // Nothing has asked so far, so the single message counted after closing comes from the close.
    EXPECT_TRUE(w.prompts->messages.empty());
    w.dlg.close();
    EXPECT_FALSE(w.dlg.isVisible());  // the unsaved question was answered No
    ASSERT_EQ(w.prompts->messages.size(), 1u);
    EXPECT_EQ(w.prompts->messages.at(0).text, QStringLiteral("是否保存图片列表的更改？"));
}
