// SPDX-License-Identifier: MIT
// The main window as a desktop program: lists opened over changes, the
// pictures it starts with, the status bar, tool tips, the shortcuts, the
// selection, the thumbnail size, the port list and its place on the screen.
// Texts are checked in Chinese, the window's language.
#include "app/list_file_commands.h"
#include "app/list_history.h"
#include "app/port_box.h"
#include "tests/app/extra_ports.h"
#include "tests/app/scripted_window.h"
#include "tests/app/settings_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/common/numbered_paths.h"
#include "tests/common/temp_dir.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Compared word for word. The tests count how often this text was asked, so other messages do not
// disturb them.
const QString kSaveQuestion = QStringLiteral("是否保存图片列表的更改？");

}  // namespace

// Windows built on the same Store() share their saved settings. A test that ends one window and
// builds another therefore sees what a second start of the program would see.
class MainWindowTest : public SettingsFixture {
protected:
    QString WriteList(const QString& name, const QStringList& paths)
    {
        // One path to a line in UTF-8, with a line end after the last one too, the same form that
        // the window writes when it saves a list.
        return dir.Write(name, (paths.join(u'\n') + u'\n').toUtf8());
    }
};

TEST_F(MainWindowTest, OpeningAListOverChangesAsksAsClosingDoes)
{
    ScriptedWindow w(Store());
    const QString file = WriteList(QStringLiteral("other.txt"), {QStringLiteral("/p/x.png")});
    // Makes the list differ from its saved state; without a change the question would not be
    // asked.
    w.Import({QStringLiteral("/p/a.png")});
    // Cancel: no dialog, the list stays.
    w.prompts->answers.push_back(MsgAnswer::Cancel);
    Trigger(w.dlg, Cmd::OpenList);
    EXPECT_EQ(w.prompts->MessageTexts(), QStringList{kSaveQuestion});
    // Importing may have left a file dialog of its own in the record, so the kind of the last one
    // is checked and not just whether there was any.
    EXPECT_TRUE(w.prompts->openSpecs.empty() || w.prompts->openSpecs.back().kind != QStringLiteral("list"));
    EXPECT_EQ(w.List(), QStringList{QStringLiteral("/p/a.png")});
    // Yes: saved first (a list without a file asks where), then opened.
    const QString saved = dir.Path(QStringLiteral("saved.txt"));
    // The question, the save dialog and the open dialog each take from their own queue, so all
    // three are filled before the command runs.
    w.prompts->answers.push_back(MsgAnswer::Yes);
    w.prompts->savePaths.push_back(saved);
    w.prompts->openPaths.push_back({file});
    Trigger(w.dlg, Cmd::OpenList);
    // The old picture is in the saved file and the new one in the window, which proves the order:
    // a save after the opening would have written x.png.
    EXPECT_EQ(TempDir::Read(saved), QByteArray("/p/a.png\n"));
    EXPECT_EQ(w.List(), QStringList{QStringLiteral("/p/x.png")});
    EXPECT_EQ(w.dlg.History().File(), file);
    // Unchanged now: no question.
    w.prompts->openPaths.push_back({file});
    Trigger(w.dlg, Cmd::OpenList);
    // The two are the cancelled and the confirmed question. The third opening added none, since
    // the list had just been read from its file.
    EXPECT_EQ(w.prompts->MessageTexts().count(kSaveQuestion), 2);
}

TEST_F(MainWindowTest, PicturesGivenAtTheStartAreTheStartNotAChange)
{
    ScriptedWindow w(Store());
    w.dlg.show();
    // An empty file name means that there is no list file, just pictures.
    w.dlg.StartWith(QString(), Numbered(2));
    EXPECT_EQ(w.List(), Numbered(2));
    EXPECT_FALSE(w.dlg.History().IsModified());
    EXPECT_EQ(w.dlg.windowTitle(), QStringLiteral("Lumiq"));
    // Undo must not lead back to an empty list that the user never saw.
    EXPECT_FALSE(w.dlg.History().Stack().canUndo());
    // A change after it is one.
    Trigger(w.dlg, Cmd::SelectAll);
    Trigger(w.dlg, Cmd::DeleteSelected);
    EXPECT_TRUE(w.dlg.History().IsModified());
    // Undoing the one change returns to the state that counts as unmodified, so modified follows
    // the position in the history and is not simply set by any change.
    w.dlg.History().Stack().undo();
    EXPECT_FALSE(w.dlg.History().IsModified());
    // Closes without a question, because the list is back where it started.
    w.dlg.close();
    EXPECT_FALSE(w.dlg.isVisible());
    EXPECT_TRUE(w.prompts->messages.empty());
}

TEST_F(MainWindowTest, PicturesAddedToAListFileAtTheStartChangeIt)
{
    const QString file = WriteList(QStringLiteral("start.txt"), {QStringLiteral("/p/x.png")});
    ScriptedWindow w(Store());
    w.dlg.StartWith(file, {QStringLiteral("/p/y.png")});
    // The pictures of the file come first, the added ones after them. Unlike pictures without a
    // file, they make the list differ from what the file holds.
    EXPECT_EQ(w.List(), (QStringList{QStringLiteral("/p/x.png"), QStringLiteral("/p/y.png")}));
    EXPECT_TRUE(w.dlg.History().IsModified());
    // The star marks the change, and the file is shown by its name without the directory.
    EXPECT_EQ(w.dlg.windowTitle(), QStringLiteral("*start.txt - Lumiq"));
}

TEST_F(MainWindowTest, TheUnreadablePicturesOfAListAreNamedTheFirstFewAndCounted)
{
    ScriptedWindow w(Store());
    QStringList missing;
    // Seven is two more than the message names, so that the line with the remaining number
    // appears.
    for (int i = 0; i < 7; ++i)
        missing << dir.Path(QStringLiteral("gone%1.png").arg(i));
    w.dlg.ListFiles().Open(WriteList(QStringLiteral("l.txt"), missing), false);
    // One message for the whole list, not one for each picture.
    ASSERT_EQ(w.prompts->messages.size(), 1u);
    EXPECT_EQ(w.prompts->messages.at(0).text,
              QStringLiteral("图片列表中有 7 个文件不存在或不是可读的图片，它们留在列表中。\n")
                  + missing.mid(0, 5).join(u'\n') + QStringLiteral("\n……另有 2 个"));
    // The edge case: with exactly five files all are named, and the line about the others must be
    // absent, not say 0.
    EXPECT_EQ(ListFileCommands::UnreadableText(missing.mid(0, 5)),
              QStringLiteral("图片列表中有 5 个文件不存在或不是可读的图片，它们留在列表中。\n") + missing.mid(0, 5).join(u'\n'));
}

TEST_F(MainWindowTest, ModuleViewIsShownInTheStatusBarWhileOn)
{
    {
        ScriptedWindow w(Store());
        // A label in a hidden window is never visible, so the window must be shown for the next
        // check to tell anything.
        w.dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
        EXPECT_FALSE(w.dlg.ModuleViewLabel()->isVisible());
        // The command switches between on and off. The block ends the first window while it is on,
        // and the second one, built on the same settings, must start that way.
        Trigger(w.dlg, Cmd::ModuleView);
        EXPECT_TRUE(w.dlg.ModuleViewLabel()->isVisible());
        EXPECT_EQ(w.dlg.ModuleViewLabel()->text(), QStringLiteral("按模块效果显示"));
    }
    // Kept, and shown from the start.
    ScriptedWindow w(Store());
    w.dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
    EXPECT_TRUE(w.dlg.ModuleViewLabel()->isVisible());
    Trigger(w.dlg, Cmd::ModuleView);
    EXPECT_FALSE(w.dlg.ModuleViewLabel()->isVisible());
}

TEST_F(MainWindowTest, EveryButtonAndListOfTheColumnHasATooltip)
{
    ScriptedWindow w(Store());
    // The controls are found from a button's parent, and findChildren also looks inside group
    // boxes, so nested controls are included.
    const QWidget* column = Control(w.dlg, Cmd::ImportPictures)->parentWidget();
    int seen = 0;
    for (const QWidget* control : column->findChildren<QWidget*>()) {
        if (!qobject_cast<const QPushButton*>(control) && !qobject_cast<const QComboBox*>(control))
            continue;
        ++seen;
        EXPECT_FALSE(control->toolTip().isEmpty()) << control->objectName().toStdString();
    }
    // Five buttons and the four lists for depth, port, baud rate and display mode. The number
    // keeps the loop from passing when it finds too few, and a new control in the column has to be
    // added to it.
    EXPECT_EQ(seen, 9);
}

TEST_F(MainWindowTest, HelpListsEveryShortcut)
{
    ScriptedWindow w(Store());
    Trigger(w.dlg, Cmd::Shortcuts);
    ASSERT_EQ(w.prompts->messages.size(), 1u);
    const QString text = w.prompts->messages.at(0).text;
    EXPECT_EQ(text, w.dlg.ShortcutsText());
    for (const char* id : {Cmd::ImportPictures, Cmd::OpenList, Cmd::SaveList, Cmd::Undo, Cmd::Redo, Cmd::DeleteSelected,
                           Cmd::SelectAll, Cmd::Shortcuts}) {
        // The text of the keys is taken from the action itself, so the help has to follow when a
        // shortcut changes. It must not be empty, or the search below would look for a bare tab.
        const QString keys = Act(w.dlg, id)->shortcut().toString(QKeySequence::NativeText);
        ASSERT_FALSE(keys.isEmpty()) << id;
        // The tab marks the end of the keys, so a longer combination that starts with the same
        // text does not count.
        EXPECT_TRUE(text.contains(keys + u'\t')) << id;
    }
    // Mouse gestures belong to no action, so their wording is checked directly.
    for (const char* words : {"Ctrl+滚轮", "Ctrl+单击", "Shift+单击", "双击"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words;
}

TEST_F(MainWindowTest, DeleteRemovesEverySelectedPictureAsOneStep)
{
    ScriptedWindow w(Store());
    w.Import(Numbered(5));
    w.dlg.List().SetCurrent(1);
    // Adds index 3 to the selection and keeps index 1.
    w.dlg.List().Pick(3, PictureList::Picking::Toggle);
    Trigger(w.dlg, Cmd::DeleteSelected);
    // Both indexes mean places in the list before the deletion. Removing 1 first and then 3 in the
    // shortened list would have taken 4.png and left 3.png.
    EXPECT_EQ(w.List(), (QStringList{"/p/0.png", "/p/2.png", "/p/4.png"}));
    // A single undo brings back both pictures, each in its old place, and selects them again.
    w.dlg.History().Stack().undo();
    EXPECT_EQ(w.List(), Numbered(5));
    EXPECT_EQ(w.dlg.List().Selected(), (QList<int>{1, 3}));
    Trigger(w.dlg, Cmd::SelectAll);
    Trigger(w.dlg, Cmd::DeleteSelected);
    EXPECT_TRUE(w.List().isEmpty());
    EXPECT_TRUE(w.prompts->messages.empty());  // no question, as for one picture
}

TEST_F(MainWindowTest, TheThumbnailSizeIsKept)
{
    {
        ScriptedWindow w(Store());
        EXPECT_EQ(w.dlg.Gallery().ThumbBox(), ImageGallery::kThumbBox);
        // One step larger than the default, so the value read by the next window cannot be the
        // default by chance.
        QTest::keyClick(&w.dlg.Gallery(), Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(w.dlg.Gallery().ThumbBox(), ImageGallery::kThumbBox + ImageGallery::kThumbStep);
    }
    ScriptedWindow w(Store());
    EXPECT_EQ(w.dlg.Gallery().ThumbBox(), ImageGallery::kThumbBox + ImageGallery::kThumbStep);
    // One out of range is the default.
    Store()->setValue(QStringLiteral("window/thumbnailSize"), 4000);
    ScriptedWindow again(Store());
    // A size out of range is dropped for the default, not cut down to the largest one allowed.
    EXPECT_EQ(again.dlg.Gallery().ThumbBox(), ImageGallery::kThumbBox);
}

TEST_F(MainWindowTest, ASavedPortThatIsGoneIsShownAsGoneUntilItComesBack)
{
    {
        // The extra ports are a list of paths separated by colons. They last until the end of the
        // block, as does the window that saves the choice.
        const ExtraPorts ports("/tmp/lumiq-test-port-a:/tmp/lumiq-test-port-gone");
        ScriptedWindow w(Store());
        QComboBox* port = Combo(w.dlg, Ctl::PortList);
        port->setCurrentIndex(port->findText(QStringLiteral("/tmp/lumiq-test-port-gone")));
    }
    ExtraPorts ports("/tmp/lumiq-test-port-a");
    ScriptedWindow w(Store());
    auto* box = qobject_cast<PortBox*>(Combo(w.dlg, Ctl::PortList));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), PortBox::GoneText(QStringLiteral("/tmp/lumiq-test-port-gone")));
    EXPECT_EQ(box->currentText(), QStringLiteral("/tmp/lumiq-test-port-gone（未连接）"));
    EXPECT_TRUE(box->IsChosenGone());
    // The note that the port is gone belongs to the display. Code that asks for the port gets the
    // bare name.
    EXPECT_EQ(w.dlg.ChosenPort(), QStringLiteral("/tmp/lumiq-test-port-gone"));
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("现在不存在")));
    // A missing choice does not keep the ports that do exist from being listed.
    EXPECT_NE(box->findText(QStringLiteral("/tmp/lumiq-test-port-a")), -1);
    // Opening the list reads the ports anew: back, it is an ordinary entry.
    {
        const ExtraPorts back("/tmp/lumiq-test-port-a:/tmp/lumiq-test-port-gone");
        // Opening is what makes the box read the ports; it is closed again at once, without a
        // choice, so the current port must have been kept by name.
        box->showPopup();
        box->hidePopup();
    }
    EXPECT_EQ(box->currentText(), QStringLiteral("/tmp/lumiq-test-port-gone"));
    EXPECT_FALSE(box->IsChosenGone());
    EXPECT_EQ(box->toolTip(), QStringLiteral("串口 /tmp/lumiq-test-port-gone"));
}

TEST_F(MainWindowTest, ThePortListIsAsWideAsItsLongestEntryWithinItsGroup)
{
    const QByteArray longName = "/tmp/lumiq-test-port-with-a-rather-long-name-0";
    const ExtraPorts ports("/tmp/p:" + longName);
    ScriptedWindow w(Store());
    QComboBox* box = Combo(w.dlg, Ctl::PortList);
    const QRect group = w.dlg.findChild<QGroupBox*>()->geometry();
    // The name is long enough to need more room than the group has, so the box has to stop at the
    // edge of the group while still growing beyond the baud list.
    EXPECT_LE(box->geometry().right(), group.right());
    EXPECT_GT(box->width(), Combo(w.dlg, Ctl::BaudList)->width());
    // The opened list is not bound to the width of the box and must show the whole name.
    EXPECT_GE(box->view()->minimumWidth(), box->fontMetrics().horizontalAdvance(QString::fromLatin1(longName)));
}

TEST_F(MainWindowTest, APlaceKeptOnABiggerScreenIsMovedAndShrunkOntoThisOne)
{
    // The part of the screen that is left beside panels and docks.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    {
        ScriptedWindow w(Store());
        w.dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
        // Leaves a corner of 51 by 41 pixels on the screen and makes the window twice as large as
        // the space. For a space of 1920 by 1080 at the origin that is position (1869, 1039) and
        // size 3840 by 2160, so moving alone would not be enough.
        w.dlg.setGeometry(QRect(room.right() - 50, room.bottom() - 40, room.width() * 2, room.height() * 2));
        w.dlg.close();
    }
    ScriptedWindow w(Store());
    w.dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
    // Lets moves and size changes that are still waiting take effect before the place is read.
    QCoreApplication::processEvents();
    // The frame is checked, not just the inside, so the title bar has to be on the screen as well.
    EXPECT_TRUE(room.contains(w.dlg.frameGeometry()))
        << w.dlg.frameGeometry().x() << "," << w.dlg.frameGeometry().y() << " " << w.dlg.frameGeometry().width() << "x"
        << w.dlg.frameGeometry().height();
}
