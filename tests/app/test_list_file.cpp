// SPDX-License-Identifier: MIT
#include "app/application.h"
#include "app/list_file_commands.h"
#include "app/list_history.h"
#include "convert/picture_list_file.h"
#include "tests/app/scripted_window.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/temp_dir.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Saves and opens picture lists through the window's commands and follows what that does to the
// list, the title, the undo history and the question asked on closing. ListFile queues a path and
// triggers the command; CloseQuestion builds on it to close the window and count the questions. A
// star in the title marks a list that differs from its saved state, and the same state decides
// whether opening or closing asks first. The StartupArgs table apart from these checks only how
// the command line is split into list file, pictures and flags.
QByteArray Png() { return export_fixtures::SolidPng(30, 20, qRgb(200, 10, 10)); }

}  // namespace

class ListFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder has to exist before a picture is written into it. Its name holds Chinese
        // characters and a space, so a path that loses its encoding or is split at blanks shows
        // up.
        ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("图片 文件夹"))));
        red = dir.Write(QStringLiteral("图片 文件夹/红色.png"), Png());
        // Only a path: no file is created, so the list gets an entry that cannot be read.
        missing = dir.Path(QStringLiteral("图片 文件夹/不见了.png"));
        blue = dir.Write(QStringLiteral("blue.png"), Png());
    }
    void Save(const QString& file)
    {
        // Queued first, because the dialog is answered while Trigger runs.
        w.prompts->savePaths.push_back(file);
        Trigger(w.dlg, Cmd::SaveList);
    }
    void Open(const QString& file)
    {
        // The open dialog can return several files, so one answer is a list, here of one path.
        w.prompts->openPaths.push_back({file});
        Trigger(w.dlg, Cmd::OpenList);
    }
    QString Title() const { return w.dlg.windowTitle(); }

    // Outlives the window below, since members are destroyed in reverse order.
    TempDir dir;
    ScriptedWindow w;
    QString red, missing, blue;
};

TEST_F(ListFile, RoundTripWithAChinesePathAndAMissingFile)
{
    EXPECT_EQ(Title(), QStringLiteral("Lumiq"));
    w.Import({red, missing, blue});
    EXPECT_EQ(Title(), QStringLiteral("*Lumiq"));

    const QString file = dir.Path(QStringLiteral("列表.txt"));
    Save(file);
    ASSERT_EQ(w.prompts->saveSpecs.size(), 1u);
    const FileDialogSpec& spec = w.prompts->saveSpecs.at(0);
    EXPECT_EQ(spec.title, QStringLiteral("保存图片列表"));
    EXPECT_EQ(spec.initialName, QStringLiteral("pictures.txt"));
    EXPECT_EQ(spec.kind, QStringLiteral("list"));
    // UTF-8, one full path a line: what lumiq-cli --list reads.
    EXPECT_EQ(TempDir::Read(file), (red + u'\n' + missing + u'\n' + blue + u'\n').toUtf8());
    QStringList read;
    QString error;
    // Reads the file back with the list reader, so writer and reader must agree on the missing
    // picture and the Chinese names too.
    ASSERT_TRUE(ReadPictureListFile(file, read, error));
    EXPECT_EQ(read, w.List());
    EXPECT_EQ(Title(), QStringLiteral("列表.txt - Lumiq"));

    // Answers the question that Delete All asks.
    w.prompts->answers.push_back(MsgAnswer::Yes);
    Trigger(w.dlg, Cmd::DeleteAll);
    EXPECT_EQ(Title(), QStringLiteral("*列表.txt - Lumiq"));
    w.dlg.History().Stack().undo();
    EXPECT_EQ(Title(), QStringLiteral("列表.txt - Lumiq"));  // as saved again
    // Deletes everything again, so that the list differs from the file when it is opened next.
    w.dlg.History().Stack().redo();

    Open(file);  // over the changes: asked first, answered No
    EXPECT_EQ(w.List(), (QStringList{red, missing, blue}));
    // Opening leaves no picture current.
    EXPECT_EQ(w.dlg.Gallery().List().Current(), -1);
    EXPECT_EQ(Title(), QStringLiteral("列表.txt - Lumiq"));
    // The delete-all question, the save question, then one count naming the file.
    ASSERT_EQ(w.prompts->messages.size(), 3u);
    EXPECT_EQ(w.prompts->messages.at(1).text, QStringLiteral("是否保存图片列表的更改？"));
    EXPECT_EQ(w.prompts->messages.at(2).text,
              QStringLiteral("图片列表中有 1 个文件不存在或不是可读的图片，它们留在列表中。\n") + missing);
    EXPECT_EQ(w.prompts->messages.at(2).icon, MsgIcon::Warning);
    EXPECT_EQ(w.prompts->openSpecs.back().title, QStringLiteral("打开图片列表"));

    // The next save proposes the list's own file.
    Save(QString());
    // The full path of the open list, where the first save proposed only a bare name.
    EXPECT_EQ(w.prompts->saveSpecs.back().initialName, file);
}

TEST_F(ListFile, OpeningReplacesTheListAsOneStepThatTakesTheFileAlong)
{
    const QString first = dir.Path(QStringLiteral("first.txt"));
    w.Import({red});
    // Saving here leaves nothing unsaved, so opening the second list asks no question and the test
    // can end with no messages at all.
    Save(first);
    const QString second = dir.Write(QStringLiteral("second.txt"), (blue + u'\n').toUtf8());
    Open(second);
    EXPECT_EQ(w.List(), QStringList{blue});
    EXPECT_EQ(Title(), QStringLiteral("second.txt - Lumiq"));
    EXPECT_EQ(w.dlg.History().Stack().undoText(), QStringLiteral("打开图片列表"));
    // The step carries the list's file along with its pictures. If only the pictures came back,
    // the title would name second.txt over the pictures of first.txt.
    w.dlg.History().Stack().undo();
    EXPECT_EQ(w.List(), QStringList{red});
    EXPECT_EQ(Title(), QStringLiteral("first.txt - Lumiq"));
    w.dlg.History().Stack().redo();
    EXPECT_EQ(Title(), QStringLiteral("second.txt - Lumiq"));
    EXPECT_TRUE(w.prompts->messages.empty());
}

TEST_F(ListFile, LinesThatAreNoPicturesAreCountedInTheSameMessage)
{
    // CR LF ends and empty lines as lumiq-cli takes them; a relative name is
    // taken from the current folder, as lumiq-cli takes it.
    const QString file = dir.Write(QStringLiteral("list.txt"),
                                   (red + QStringLiteral("\r\n\r\nnotes.txt\n") + missing + u'\n').toUtf8());
    // Of the four lines, red.png is taken, the empty one is skipped without being counted,
    // notes.txt is counted as no picture, and the missing PNG stays in the list but is counted as
    // unreadable.
    Open(file);
    EXPECT_EQ(w.List(), (QStringList{red, missing}));
    ASSERT_EQ(w.prompts->messages.size(), 1u);
    EXPECT_EQ(w.prompts->messages.at(0).text,
              QStringLiteral("图片列表中有 1 个文件不存在或不是可读的图片，它们留在列表中。\n") + missing
                  + QStringLiteral("\n有 1 行不是图片文件（扩展名不是 bmp、jpg、jpeg、gif、png），没有加入列表。"));
}

TEST_F(ListFile, AFileThatCannotBeReadIsToldAndTheListStays)
{
    w.Import({red});
    Open(dir.Path(QStringLiteral("nowhere.txt")));  // the changes: asked, answered No
    // Answering No gives the changes up only for a list that can be read; here the old pictures
    // stay.
    EXPECT_EQ(w.List(), QStringList{red});
    ASSERT_EQ(w.prompts->messages.size(), 2u);
    EXPECT_EQ(w.prompts->messages.at(0).text, QStringLiteral("是否保存图片列表的更改？"));
    EXPECT_TRUE(w.prompts->messages.at(1).text.startsWith(QStringLiteral("无法读取图片列表 ") + dir.Path("nowhere.txt")));
    EXPECT_EQ(w.prompts->messages.at(1).icon, MsgIcon::Stop);
    EXPECT_EQ(w.dlg.History().Stack().count(), 1);  // the import only
}

// "lumiq --list /dev/zero" opens the list the same way: refused at once,
// the window starts empty.
TEST_F(ListFile, AListThatNeverEndsIsRefusedAtTheStart)
{
    EXPECT_FALSE(w.dlg.ListFiles().Open(QStringLiteral("/dev/zero"), false));
    EXPECT_TRUE(w.List().isEmpty());
    ASSERT_EQ(w.prompts->messages.size(), 1u);
    EXPECT_EQ(w.prompts->messages.at(0).text, QStringLiteral("无法读取图片列表 /dev/zero：line 1 holds a NUL byte"));
}

TEST_F(ListFile, APathALineCannotHoldIsRefusedAndNothingIsWritten)
{
    // Importing accepts a path with a line break; only saving refuses it. With one path a line, it
    // would come back as two entries.
    w.Import({red, dir.Path(QStringLiteral("two\nlines.png"))});
    const QString file = dir.Path(QStringLiteral("list.txt"));
    Save(file);
    EXPECT_FALSE(QFile::exists(file));
    ASSERT_EQ(w.prompts->messages.size(), 1u);
    // The message counts pictures from 1, so the entry at index 1 is number 2.
    EXPECT_TRUE(w.prompts->messages.at(0).text.startsWith(QStringLiteral("第 2 张图片的路径含有换行符")));
    EXPECT_EQ(Title(), QStringLiteral("*Lumiq"));
}

TEST_F(ListFile, AFailedWriteIsAFileErrorAndTheListStaysUnsaved)
{
    w.Import({red});
    const QString file = dir.Path(QStringLiteral("no such folder/list.txt"));
    Save(file);
    ASSERT_EQ(w.prompts->fileErrors.size(), 1);
    EXPECT_TRUE(w.prompts->fileErrors.at(0).startsWith(file + QStringLiteral(": ")));
    // The star stays and no file name appears: a failed save must not make the list count as saved
    // in that file.
    EXPECT_EQ(Title(), QStringLiteral("*Lumiq"));
}

TEST_F(ListFile, ListNamedAtTheStartIsTheSavedListAndNoStep)
{
    const QString file = dir.Write(QStringLiteral("start.txt"), (blue + u'\n' + red + u'\n').toUtf8());
    // Unlike the Open List command, this leaves nothing to undo, so the user cannot step back to
    // the empty list from before the start.
    ASSERT_TRUE(w.dlg.ListFiles().Open(file, false));
    EXPECT_EQ(w.List(), (QStringList{blue, red}));
    EXPECT_FALSE(w.dlg.History().Stack().canUndo());
    EXPECT_EQ(Title(), QStringLiteral("start.txt - Lumiq"));
    // True means the caller may go on. Nothing has changed since the file was read, so it answers
    // without asking.
    EXPECT_TRUE(w.dlg.ListFiles().MaySaveChanges());
    EXPECT_TRUE(w.prompts->messages.empty());
}

struct StartCase {
    const char* name;
    QStringList arguments;
    QString listFile;
    QStringList pictures;
    // The defaults let most rows of the table leave out both flags.
    bool help = false;
    bool version = false;
};

// Without this GoogleTest would print the bytes of the struct when a row fails.
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StartupArgs : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartupArgs, NameTheListFileAndThePictures)
{
    // All four results are compared in each row, so an argument that ends up in the wrong field
    // fails twice: where it is missing and where it is too much.
    const StartupArguments parsed = ParseStartupArguments(GetParam().arguments);
    EXPECT_EQ(parsed.listFile, GetParam().listFile);
    EXPECT_EQ(parsed.pictures, GetParam().pictures);
    EXPECT_EQ(parsed.help, GetParam().help);
    EXPECT_EQ(parsed.version, GetParam().version);
}

// The arguments come without the program's name. `--list` takes the next argument as its value
// even if that looks like an option, so "--list --help" names a file called "--help" and asks for
// no help. With nothing after it, `--list` itself becomes a picture.
INSTANTIATE_TEST_SUITE_P(
    Table, StartupArgs,
    ::testing::Values(StartCase{"PicturesOnly", {"a.png", "b.jpg"}, {}, {"a.png", "b.jpg"}},
                      StartCase{"ListThenPictures", {"--list", "l.txt", "a.png"}, "l.txt", {"a.png"}},
                      StartCase{"ListWithEquals", {"--list=l.txt"}, "l.txt", {}},
                      StartCase{"AfterTheEndOfOptions", {"--", "--list", "x"}, {}, {"--list", "x"}},
                      StartCase{"ListWithoutAValueIsAPicture", {"--list"}, {}, {"--list"}},
                      StartCase{"Help", {"a.png", "--help"}, {}, {"a.png"}, true},
                      StartCase{"Version", {"--version"}, {}, {}, false, true},
                      StartCase{"HelpAfterTheEndOfOptionsIsAPicture", {"--", "--help", "--version"}, {}, {"--help", "--version"}},
                      StartCase{"ListNamedLikeAnOption", {"--list", "--help"}, "--help", {}},
                      // Qt's own options are ours to read: pictures.
                      StartCase{"QtOptionsArePictures", {"-reverse", "-platform", "x"}, {}, {"-reverse", "-platform", "x"}},
                      StartCase{"QtOptionAfterTheEndOfOptions", {"--", "-reverse"}, {}, {"-reverse"}}),
    CaseName());

// Closing: "是否保存图片列表的更改？" only for a list with changes not saved.
class CloseQuestion : public ListFile {
protected:
    // Closes as the close box does; true when the window went.
    bool Close()
    {
        // A window never shown is not visible either, so without this every close would seem to
        // have succeeded.
        w.dlg.show();
        w.dlg.close();
        return !w.dlg.isVisible();
    }
    int Questions() const
    {
        // Counts only this exact text, so other messages do not disturb the result.
        return static_cast<int>(w.prompts->MessageTexts().count(QStringLiteral("是否保存图片列表的更改？")));
    }
};

TEST_F(CloseQuestion, AnEmptyListNeverSavedAsksNothing)
{
    w.Import({red});
    // Undoing the import leads back to the state the window started in, which counts as unsaved no
    // more than a fresh window does.
    w.dlg.History().Stack().undo();
    EXPECT_TRUE(Close());
    EXPECT_EQ(Questions(), 0);
}

TEST_F(CloseQuestion, CancelKeepsTheWindowAndNoClosesWithoutSaving)
{
    w.Import({red});
    w.prompts->answers.push_back(MsgAnswer::Cancel);
    EXPECT_FALSE(Close());
    ASSERT_EQ(w.prompts->messages.size(), 1u);
    EXPECT_EQ(w.prompts->messages.at(0).buttons, MsgButtons::YesNoCancel);
    // Cancel kept the changes, so the second close has to ask again, which makes the two questions
    // counted below.
    w.prompts->answers.push_back(MsgAnswer::No);
    EXPECT_TRUE(Close());
    EXPECT_EQ(Questions(), 2);
    EXPECT_TRUE(w.prompts->saveSpecs.empty());
}

TEST_F(CloseQuestion, YesAsksForAFileWhenTheListHasNone)
{
    w.Import({red});
    w.prompts->answers.push_back(MsgAnswer::Yes);  // and the save dialog is cancelled
    // Yes followed by a cancelled dialog saves nothing, so the window has to stay or the list
    // would be lost.
    EXPECT_FALSE(Close());
    const QString file = dir.Path(QStringLiteral("saved.txt"));
    w.prompts->answers.push_back(MsgAnswer::Yes);
    w.prompts->savePaths.push_back(file);
    EXPECT_TRUE(Close());
    EXPECT_EQ(TempDir::Read(file), (red + u'\n').toUtf8());
}

TEST_F(CloseQuestion, YesWritesTheListsOwnFileWithoutAsking)
{
    const QString file = dir.Path(QStringLiteral("own.txt"));
    w.Import({red});
    Save(file);
    // Changes the list after the save; otherwise closing would not ask.
    w.Import({blue});
    // No path is queued. If a save dialog came up it would be cancelled and the window would stay
    // open.
    w.prompts->answers.push_back(MsgAnswer::Yes);
    EXPECT_TRUE(Close());
    EXPECT_EQ(w.prompts->saveSpecs.size(), 1u);  // only the first save asked
    EXPECT_EQ(TempDir::Read(file), (red + u'\n' + blue + u'\n').toUtf8());
}

TEST_F(CloseQuestion, ASavedListClosesWithoutAQuestion)
{
    w.Import({red});
    Save(dir.Path(QStringLiteral("list.txt")));
    EXPECT_TRUE(Close());
    EXPECT_EQ(Questions(), 0);
}
