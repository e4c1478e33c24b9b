// SPDX-License-Identifier: MIT
#include "app/adjust_image_dlg.h"
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "app/list_history.h"
#include "app/resize_texts.h"
#include "gallery/image_gallery.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/normal_user.h"
#include "tests/common/scripted_host.h"
#include "tests/common/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One flat colour is enough, since the tests tell pictures apart by size or by their file bytes.
QByteArray Png(int w, int h) { return export_fixtures::SolidPng(w, h, qRgb(10, 120, 30)); }

// Filled by position as ok, all, stretch, so {true, true, true} resizes the whole list with
// stretching and {false, true} ticks all and then cancels. A plain {} accepts 20 by 10 for the
// selected pictures.
struct Answer {
    bool ok = true;
    bool all = false;
    bool stretch = false;
    QString width = QStringLiteral("20");
    QString height = QStringLiteral("10");
};

// Runs the resize command, answering the dialog as `answer` says.
void RunResize(MainWindow& dlg, const Answer& answer)
{
    bool seen = false;
    // Queued before the command because Trigger does not return until the modal dialog closes; the
    // timer fires inside the dialog's own event loop. The references stay good, as this function
    // is still on the stack then.
    QTimer::singleShot(0, [&] {
        auto* adjust = qobject_cast<ResizeDialog*>(QApplication::activeModalWidget());
        // Inside the lambda this returns from the lambda only, so the check of seen after the
        // command is what tells that no dialog was answered.
        ASSERT_NE(adjust, nullptr);
        seen = true;
        // Options are clicked before the sizes are typed, so whatever a click does to the fields,
        // the texts set last are the ones accepted. The clicks toggle, so they count on the check
        // box starting empty.
        if (answer.stretch)
            qobject_cast<QAbstractButton*>(adjust->Control(ResizeDialog::kRadioStretch))->click();
        if (answer.all)
            qobject_cast<QAbstractButton*>(adjust->Control(ResizeDialog::kCheckConvertAll))->click();
        qobject_cast<QLineEdit*>(adjust->Control(ResizeDialog::kEditWidth))->setText(answer.width);
        qobject_cast<QLineEdit*>(adjust->Control(ResizeDialog::kEditHeight))->setText(answer.height);
        adjust->findChild<QPushButton*>(answer.ok ? QStringLiteral("IDOK") : QStringLiteral("IDCANCEL"))->click();
    });
    Trigger(dlg, Cmd::Resize);
    // Expected on every run, also when no picture is current: the dialog comes up even then.
    EXPECT_TRUE(seen);
}

// HOME and XDG_DATA_HOME (the home trash) inside the test's folder, for
// as long as it lives.
class TrashInFolder {
public:
    // The old values are read in the initialisers, before the body overwrites them. Another
    // dataHome lets a test point the trash at a place that cannot be made.
    explicit TrashInFolder(const TempDir& dir, const QString& dataHome = QStringLiteral("data"))
        : m_home(qgetenv("HOME")), m_data(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("HOME", QFile::encodeName(dir.Path(QString())));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir.Path(dataHome)));
    }
    ~TrashInFolder()
    {
        // Puts back what the constructor found. With one object nested inside another, the inner
        // one must go first, so that the outer one's values return and then the real ones.
        qputenv("HOME", m_home);
        qputenv("XDG_DATA_HOME", m_data);
    }
    // A copy would restore the environment a second time, at a moment of its own.
    TrashInFolder(const TrashInFolder&) = delete;
    TrashInFolder& operator=(const TrashInFolder&) = delete;

private:
    QByteArray m_home, m_data;
};

// The order of the members matters: trash needs dir, and the window is built after the environment
// points into the folder and destroyed before it is put back. So no test touches the user's real
// trash.
class ResizeCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto prompts = std::make_unique<ScriptedHost>();
        // Kept as a plain pointer before the move; the window holds the host from then on.
        script = prompts.get();
        dlg.SetPrompts(std::move(prompts));
        // Both sizes differ from each other and from the 20 by 10 the dialog is given, so a size
        // alone tells whether a picture was touched.
        a = dir.Write("a.png", Png(40, 30));
        b = dir.Write("b.png", Png(50, 50));
        dlg.Gallery().List().Add(a);
        dlg.Gallery().List().Add(b);
    }
    // Reads the file from disk each time. A file that cannot be read gives an empty size, never
    // the expected one.
    QSize SizeOf(const QString& path) const { return QImage(path).size(); }

    TempDir dir;
    TrashInFolder trash{dir};
    MainWindow dlg;
    ScriptedHost* script = nullptr;
    QString a, b;
};

TEST_F(ResizeCommand, ResizesOnlyTheCurrentPicture)
{
    dlg.Gallery().List().SetCurrent(1);
    EXPECT_EQ(dlg.Gallery().DisplaySize(1), ImageGallery::DisplaySizeFor({50, 50}));
    RunResize(dlg, {});
    EXPECT_EQ(SizeOf(a), QSize(40, 30));
    EXPECT_EQ(SizeOf(b), QSize(20, 10));
    // The gallery sees the new file at once.
    EXPECT_EQ(dlg.Gallery().DisplaySize(1), ImageGallery::DisplaySizeFor({20, 10}));
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(ResizeCommand, ResizesEverySelectedPicture)
{
    const QString c = dir.Write("c.png", Png(60, 60));
    dlg.Gallery().List().Add(c);
    dlg.Gallery().List().SetCurrent(0);
    // Toggling adds c to a and leaves out b between them, so treating the selection as a range
    // would resize b and fail.
    dlg.Gallery().List().Pick(2, PictureList::Picking::Toggle);
    RunResize(dlg, {});
    EXPECT_EQ(SizeOf(a), QSize(20, 10));
    EXPECT_EQ(SizeOf(b), QSize(50, 50));
    EXPECT_EQ(SizeOf(c), QSize(20, 10));
}

TEST_F(ResizeCommand, ResizesEveryPictureWhenAllAreAsked)
{
    // No picture is current here; the check box alone brings both into the job.
    RunResize(dlg, {true, true, true});
    EXPECT_EQ(SizeOf(a), QSize(20, 10));
    EXPECT_EQ(SizeOf(b), QSize(20, 10));
}

// The originals go to the trash, and Ctrl+Z right after brings them back
// from there; redo resizes them again.
TEST_F(ResizeCommand, UndoBringsTheOriginalsBackFromTheTrash)
{
    // Bytes are compared and not sizes, because undo must bring back the very file and not a
    // picture scaled up or encoded again.
    const QByteArray aBytes = TempDir::Read(a), bBytes = TempDir::Read(b);
    RunResize(dlg, {true, true, true});
    // The layout of the freedesktop trash: the file itself in files, and a .trashinfo record of
    // the same name in info.
    EXPECT_EQ(TempDir::Read(dir.Path("data/Trash/files/a.png")), aBytes);
    EXPECT_EQ(TempDir::Read(dir.Path("data/Trash/files/b.png")), bBytes);
    EXPECT_TRUE(QFile::exists(dir.Path("data/Trash/info/a.png.trashinfo")));
    ASSERT_TRUE(dlg.History().Stack().canUndo());
    EXPECT_EQ(dlg.History().Stack().undoText(), QStringLiteral("调整图片大小"));

    QAction* undo = Act(dlg, Cmd::Undo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    undo->trigger();
    EXPECT_EQ(TempDir::Read(a), aBytes);
    EXPECT_EQ(TempDir::Read(b), bBytes);
    // Both folders are empty, so undo moved the originals out and removed their records, leaving
    // no stale entries in the trash.
    EXPECT_EQ(QDir(dir.Path("data/Trash/files")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(dir.Path("data/Trash/info")).entryList(QDir::Files), QStringList());
    EXPECT_EQ(dlg.Gallery().DisplaySize(1), ImageGallery::DisplaySizeFor({50, 50}));

    dlg.History().Stack().redo();
    EXPECT_EQ(SizeOf(a), QSize(20, 10));
    // Redo puts the original in the trash again, which a further undo would need.
    EXPECT_EQ(TempDir::Read(dir.Path("data/Trash/files/a.png")), aBytes);
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(ResizeCommand, AnOriginalGoneFromTheTrashIsTold)
{
    dlg.Gallery().List().SetCurrent(0);
    RunResize(dlg, {});
    ASSERT_TRUE(QFile::remove(dir.Path("data/Trash/files/a.png")));  // the trash emptied
    dlg.History().Stack().undo();
    // With the original lost, the resized picture must stay; removing it first would leave the
    // user with neither.
    EXPECT_EQ(SizeOf(a), QSize(20, 10));
    ASSERT_EQ(script->messages.size(), 1u);
    // An empty list yields the heading alone, so this checks the start of the message without
    // fixing the lines after it.
    EXPECT_TRUE(script->messages[0].text.startsWith(ResizeUndoFailedText({}))) << script->messages[0].text.toStdString();
}

// Where no trash takes the originals the user is asked, once, whether to
// replace them anyway; No leaves them as they are.
TEST_F(ResizeCommand, WithoutATrashTheUserIsAskedOnce)
{
    // A plain file stands where a folder would be needed, so file/data cannot be created and the
    // home trash has no place.
    dir.Write("file", "not a folder");
    const TrashInFolder noTrash(dir, QStringLiteral("file/data"));
    const QByteArray aBytes = TempDir::Read(a);
    RunResize(dlg, {true, true});  // answered No
    EXPECT_EQ(TempDir::Read(a), aBytes);
    EXPECT_EQ(SizeOf(b), QSize(50, 50));
    // One question and one report for two pictures: the refusal of the first is applied to the
    // second as well.
    ASSERT_EQ(script->messages.size(), 2u);
    EXPECT_EQ(script->messages[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(script->messages[0].text.startsWith(a + QStringLiteral(" 的原图无法放入回收站")))
        << script->messages[0].text.toStdString();
    EXPECT_TRUE(script->messages[1].text.startsWith(ResizeFailedText({})));

    script->messages.clear();
    // A single Yes is queued, and it has to do for both pictures.
    script->answers.push_back(MsgAnswer::Yes);
    RunResize(dlg, {true, true});
    EXPECT_EQ(SizeOf(a), QSize(20, 10));
    EXPECT_EQ(SizeOf(b), QSize(20, 10));
    ASSERT_EQ(script->messages.size(), 1u);
    // Nothing in a trash: nothing to undo.
    EXPECT_FALSE(dlg.History().Stack().canUndo());
}

TEST_F(ResizeCommand, NoCurrentPictureOrCancelChangesNothing)
{
    const QByteArray before = TempDir::Read(a);
    RunResize(dlg, {});  // no current picture
    // The list holds two pictures, so 7 names none and must be treated like no current picture.
    dlg.Gallery().List().SetCurrent(7);  // out of range
    RunResize(dlg, {});
    dlg.Gallery().List().SetCurrent(0);
    RunResize(dlg, {false, true});  // cancelled
    EXPECT_EQ(TempDir::Read(a), before);
    EXPECT_EQ(SizeOf(b), QSize(50, 50));
    EXPECT_TRUE(script->messages.empty());
}

TEST_F(ResizeCommand, FailuresAreListedInOneMessageAndLeftUnchanged)
{
    // Two ways to fail: a file that exists but cannot be decoded, and a path where nothing was
    // ever written.
    const QString broken = dir.Write("broken.png", "not a picture");
    const QString gone = dir.Path("gone.jpg");
    dlg.Gallery().List().Add(broken);
    dlg.Gallery().List().Add(gone);
    RunResize(dlg, {true, true});
    // The good pictures are resized although others in the batch fail.
    EXPECT_EQ(SizeOf(a), QSize(20, 10));
    EXPECT_EQ(SizeOf(b), QSize(20, 10));
    EXPECT_EQ(TempDir::Read(broken), QByteArray("not a picture"));
    EXPECT_FALSE(QFile::exists(gone));
    ASSERT_EQ(script->messages.size(), 1u);
    // Each with why, in the user's language.
    const QStringList lines = script->messages[0].text.split(QLatin1Char('\n'));
    // The heading and one line for each failed picture, in list order.
    ASSERT_EQ(lines.size(), 3) << script->messages[0].text.toStdString();
    EXPECT_EQ(lines[0], ResizeFailedText({}));
    EXPECT_EQ(lines[1], ResizeFailedLine(broken, QStringLiteral("无法读取图片")));
    EXPECT_EQ(lines[2], ResizeFailedLine(gone, QStringLiteral("文件已不存在")));
}

TEST_F(ResizeCommand, AWriteProtectedPictureIsRefusedWithAClearMessage)
{
    const QByteArray before = TempDir::Read(a);
    // Mode 0444 leaves the file readable, so only writing can be refused.
    ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0444), 0);
    // Permission bits do not hold root back, so the command has to run as a normal user. The
    // folder and both pictures are handed over beforehand, since that user needs the folder to
    // write b and its trash.
    AsNormalUser::Give(dir.Path(QStringLiteral(".")));
    AsNormalUser::Give(a);
    AsNormalUser::Give(b);
    {
        // The scope ends before the results are read, so the checks run as the test's own user
        // again.
        AsNormalUser user;
        RunResize(dlg, {true, true});
    }
    // Replacing a file by renaming needs only a writable folder, which the user has here, so the
    // refusal must come from looking at the file's own mode.
    EXPECT_EQ(TempDir::Read(a), before);
    EXPECT_EQ(SizeOf(b), QSize(20, 10));
    ASSERT_EQ(script->messages.size(), 1u);
    const QStringList lines = script->messages[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2) << script->messages[0].text.toStdString();
    EXPECT_TRUE(lines[1].startsWith(a + QStringLiteral("：文件不可写"))) << lines[1].toStdString();
}

TEST(ResizeFailedText, ListsEachLineUpToTwenty)
{
    QStringList paths;
    // Twenty-five paths, five more than the message lists.
    for (int i = 0; i < 25; ++i)
        paths << QStringLiteral("/p/%1.png").arg(i);
    const QStringList two = ResizeFailedText(paths.mid(0, 2)).split(QLatin1Char('\n'));
    EXPECT_EQ(two.size(), 3);
    EXPECT_EQ(two.mid(1), paths.mid(0, 2));
    const QStringList many = ResizeFailedText(paths).split(QLatin1Char('\n'));
    // The heading, twenty paths and a closing line make 1 + 20 + 1 = 22. That last line names the
    // full count of 25, not the 5 left out.
    EXPECT_EQ(many.size(), 22);
    EXPECT_EQ(many.mid(1, 20), paths.mid(0, 20));
    EXPECT_TRUE(many.last().contains(QStringLiteral("25")));
}

}  // namespace
