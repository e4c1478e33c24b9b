// SPDX-License-Identifier: MIT
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "gallery/image_gallery.h"
#include "tests/common/fake_program.h"
#include "tests/common/scripted_host.h"
#include "tests/common/temp_dir.h"

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Stands for the desktop's default handler: records the files it is asked
// to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // The registration is static, so it holds for the whole process: an openUrl call on a file URL
    // made in this program lands in open() instead of starting a desktop program. Qt finds open by
    // its name through the meta-object, so the method must stay a slot with this exact name.
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // Takes the process-wide registration back so that later tests start without it. Unsetting a
    // scheme that has no handler does nothing, which matters where a derived fixture has already
    // removed it.
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened.append(url.toLocalFile()); }
};

// Drives the picture list commands through a real MainWindow, with scripted dialogs and an
// environment in which no paint program is found. The handler is a member, so it is registered
// while the fixture is built, before SetUp runs, and members go in reverse order: the handler
// first, the folder last.
class PictureListCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedHost>();
        // The raw pointer is taken before the move, which leaves scripted empty. It owns nothing;
        // tests use it to queue answers and to read what was shown.
        prompts = scripted.get();
        dlg.SetPrompts(std::move(scripted));
        // No paint program unless a test provides one.
        m_oldPath = qgetenv("PATH");
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. TearDown relies on that difference to put back exactly what was there.
        m_oldPaint = qgetenv("LUMIQ_PAINT");
        // The search path points into the test's own folder, where no test puts a program, so a
        // paint program installed on the machine cannot change the results.
        qputenv("PATH", QFile::encodeName(dir.Path(QStringLiteral("bin"))));
        qunsetenv("LUMIQ_PAINT");
    }
    void TearDown() override
    {
        // The environment belongs to the process and outlives the fixture, so it is put back for
        // the tests that run afterwards.
        qputenv("PATH", m_oldPath);
        if (m_oldPaint.isNull())
            qunsetenv("LUMIQ_PAINT");
        else
            qputenv("LUMIQ_PAINT", m_oldPaint);
    }
    void Import(const QStringList& paths)
    {
        // The reply must be queued before the command is triggered, because the file dialog is
        // answered while the command runs. An empty list stands for a cancelled dialog.
        prompts->openPaths.push_back(paths);
        Trigger(dlg, Cmd::ImportPictures);
    }
    QStringList List() const { return dlg.Gallery().List().Paths(); }

    TempDir dir;
    MainWindow dlg;
    ScriptedHost* prompts = nullptr;
    UrlRecorder handler;

private:
    QByteArray m_oldPath;
    QByteArray m_oldPaint;
};

// None of these files is created: the tests that import them work on the paths in the list, not on
// pictures.
const QStringList kThree{QStringLiteral("/p/a.png"), QStringLiteral("/p/b.png"), QStringLiteral("/p/c.png")};

}  // namespace

TEST_F(PictureListCommands, ImportAddsAcceptedFilesInOrder)
{
    // The extension decides, whatever its case, and it is checked again after the dialog: b.txt is
    // dropped although it was chosen.
    Import({QStringLiteral("/p/a.BMP"), QStringLiteral("/p/b.txt"), QStringLiteral("/p/c.Jpeg")});
    EXPECT_EQ(List(), (QStringList{QStringLiteral("/p/a.BMP"), QStringLiteral("/p/c.Jpeg")}));
    ASSERT_EQ(prompts->openSpecs.size(), 1u);
    const FileDialogSpec& spec = prompts->openSpecs.at(0);
    EXPECT_EQ(spec.filter, QStringLiteral("图像文件(*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png||"));
    EXPECT_TRUE(spec.multiSelect);
    EXPECT_TRUE(spec.initialName.isEmpty());
    EXPECT_TRUE(spec.defaultExt.isEmpty());
    EXPECT_TRUE(spec.title.isEmpty());
    const int columns = dlg.Gallery().Columns();
    // The row count is the picture count divided by the columns, rounded up: 2 pictures in 4
    // columns give (2 + 3) / 4 = 1 row, in 1 column 2 / 1 = 2 rows.
    EXPECT_EQ(dlg.Gallery().Rows(), (2 + columns - 1) / columns);  // laid out after the batch
}

TEST_F(PictureListCommands, ImportTwiceListsTwiceAndCancelChangesNothing)
{
    Import({QStringLiteral("/p/a.png")});
    Import({QStringLiteral("/p/a.png")});
    // Picks the second of two equal paths, so a cancelled import that reset the position or
    // appended something would show in the checks below.
    dlg.Gallery().List().SetCurrent(1);
    Import({});  // cancelled
    EXPECT_EQ(List(), (QStringList{QStringLiteral("/p/a.png"), QStringLiteral("/p/a.png")}));
    EXPECT_EQ(dlg.Gallery().List().Current(), 1);
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(PictureListCommands, DeleteAllAsksWithTheCount)
{
    Import(kThree);
    dlg.Gallery().List().SetCurrent(2);
    // The refusal comes first, while the list is full, so the same three pictures serve for the
    // accepted run after it.
    prompts->answers.push_back(MsgAnswer::No);
    Trigger(dlg, Cmd::DeleteAll);
    ASSERT_EQ(prompts->messages.size(), 1u);
    EXPECT_EQ(prompts->messages.at(0).text, QStringLiteral("确认删除3张图片?"));
    EXPECT_EQ(prompts->messages.at(0).buttons, MsgButtons::YesNo);
    EXPECT_EQ(prompts->messages.at(0).icon, MsgIcon::None);
    EXPECT_EQ(List(), kThree);
    EXPECT_EQ(dlg.Gallery().List().Current(), 2);

    prompts->answers.push_back(MsgAnswer::Yes);
    Trigger(dlg, Cmd::DeleteAll);
    EXPECT_TRUE(List().isEmpty());
    EXPECT_EQ(dlg.Gallery().List().Current(), -1);
    EXPECT_EQ(dlg.Gallery().Rows(), 0);

    Trigger(dlg, Cmd::DeleteAll);  // empty: no box
    // Still the two questions from above; a third would mean that the empty list was asked about.
    EXPECT_EQ(prompts->messages.size(), 2u);
}

TEST_F(PictureListCommands, DeleteSelectedRemovesTheCurrentPicture)
{
    Import(kThree);
    // Importing makes no picture current, so this delete has nothing to act on.
    Trigger(dlg, Cmd::DeleteSelected);  // nothing current
    EXPECT_EQ(List(), kThree);

    dlg.Gallery().List().SetCurrent(1);
    Trigger(dlg, Cmd::DeleteSelected);
    EXPECT_EQ(List(), (QStringList{QStringLiteral("/p/a.png"), QStringLiteral("/p/c.png")}));
    QString path;
    // PathAt reports through its result whether the position names a picture. With b gone from a,
    // b, c, the current position must pick c.
    ASSERT_TRUE(dlg.Gallery().List().PathAt(dlg.Gallery().List().Current(), path));
    EXPECT_EQ(path, QStringLiteral("/p/c.png"));  // the next one took its place

    Trigger(dlg, Cmd::DeleteSelected);  // removes c, the last
    EXPECT_EQ(List(), QStringList{QStringLiteral("/p/a.png")});
    // After the last entry goes, the position does not slide back to a, so repeating the command
    // cannot eat its way up the list.
    EXPECT_FALSE(dlg.Gallery().List().PathAt(dlg.Gallery().List().Current(), path));
    Trigger(dlg, Cmd::DeleteSelected);
    EXPECT_EQ(List(), QStringList{QStringLiteral("/p/a.png")});
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(PictureListCommands, EditAndPreviewDoNothingWithoutACurrentPicture)
{
    Import(kThree);
    // The two positions just outside a list of three: -1 for none, and 3, one past the last index.
    for (int current : {-1, 3}) {
        dlg.Gallery().List().SetCurrent(current);
        Trigger(dlg, Cmd::EditPicture);
        Trigger(dlg, Cmd::PreviewPicture);
    }
    EXPECT_TRUE(handler.opened.isEmpty());
}

// The old position no longer picks a picture of a later import.
TEST_F(PictureListCommands, AfterDeleteAllNoPictureIsCurrent)
{
    Import(kThree);
    Import({QStringLiteral("/p/d.png")});
    // Index 3 is d.png, the last of the 3 + 1 pictures, and so the highest position that can be
    // left behind.
    dlg.Gallery().List().SetCurrent(3);
    prompts->answers.push_back(MsgAnswer::Yes);
    Trigger(dlg, Cmd::DeleteAll);
    Trigger(dlg, Cmd::EditPicture);
    Trigger(dlg, Cmd::PreviewPicture);
    EXPECT_TRUE(handler.opened.isEmpty());
    // Five pictures make index 3 valid again. A position kept from before would now preview
    // /q/4.png.
    Import({"/q/1.png", "/q/2.png", "/q/3.png", "/q/4.png", "/q/5.png"});
    EXPECT_EQ(dlg.Gallery().List().Current(), -1);
    Trigger(dlg, Cmd::PreviewPicture);
    EXPECT_TRUE(handler.opened.isEmpty());
}

TEST_F(PictureListCommands, PreviewOpensTheFileWithTheDefaultHandler)
{
    // The space in the name checks that the path survives being turned into a URL and back.
    const QString path = dir.Path(QStringLiteral("a picture.png"));
    Import({path});
    dlg.Gallery().List().SetCurrent(0);
    Trigger(dlg, Cmd::PreviewPicture);
    EXPECT_EQ(handler.opened, QStringList{path});
}

TEST_F(PictureListCommands, EditStartsThePaintProgramWithThePathAsOneArgument)
{
    const QString record = dir.Path(QStringLiteral("argv"));
    // SetUp has unset the variable, so it is set here, before the command looks for a program.
    qputenv("LUMIQ_PAINT", QFile::encodeName(WriteFakeProgram(dir.Path(QStringLiteral("paint")), record)));
    const QString path = dir.Path(QStringLiteral("my holiday \"best\" 1.png"));
    Import({QStringLiteral("/p/a.png"), path});
    dlg.Gallery().List().SetCurrent(1);
    Trigger(dlg, Cmd::EditPicture);
    // The program runs as a process of its own, so the test has to wait for its record. A path
    // split at its spaces or quotes would not come back as the single entry after "1".
    EXPECT_EQ(WaitForRecord(record), (QStringList{QStringLiteral("1"), path}));
    EXPECT_TRUE(handler.opened.isEmpty());
}

TEST_F(PictureListCommands, EditWithoutAPaintProgramUsesTheDefaultHandler)
{
    // Names a file that is never created, so starting it fails and the command must go on to the
    // desktop.
    qputenv("LUMIQ_PAINT", QFile::encodeName(dir.Path(QStringLiteral("missing"))));
    Import({QStringLiteral("/p/a.png")});
    dlg.Gallery().List().SetCurrent(0);
    Trigger(dlg, Cmd::EditPicture);
    EXPECT_EQ(handler.opened, QStringList{QStringLiteral("/p/a.png")});
}

// Without a desktop program for the file (no handler; the test platform has
// none of its own).
class PictureListNoProgram : public PictureListCommands {
protected:
    void SetUp() override
    {
        // The base SetUp must come first, since Import needs the prompts it installs. The handler
        // member has been registered since construction, so it has to be removed here.
        PictureListCommands::SetUp();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        Import({QStringLiteral("/p/a.png")});
        dlg.Gallery().List().SetCurrent(0);
    }
};

// With no paint program either, both commands say so and name LUMIQ_PAINT.
TEST_F(PictureListNoProgram, EditAndPreviewTellThatNoProgramOpensThePicture)
{
    qputenv("LUMIQ_PAINT", QFile::encodeName(dir.Path(QStringLiteral("missing"))));
    Trigger(dlg, Cmd::EditPicture);
    Trigger(dlg, Cmd::PreviewPicture);
    ASSERT_EQ(prompts->messages.size(), 2u);
    for (const ScriptedHost::Shown& shown : prompts->messages) {
        EXPECT_TRUE(shown.text.startsWith(QStringLiteral("没有可以打开图片 /p/a.png 的程序。"))) << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QStringLiteral("LUMIQ_PAINT")));
        EXPECT_EQ(shown.icon, MsgIcon::Warning);
    }
}

// Preview falls back on the paint program when the desktop has none.
TEST_F(PictureListNoProgram, PreviewUsesThePaintProgramWhenTheDesktopHasNone)
{
    const QString record = dir.Path(QStringLiteral("argv"));
    qputenv("LUMIQ_PAINT", QFile::encodeName(WriteFakeProgram(dir.Path(QStringLiteral("paint")), record)));
    Trigger(dlg, Cmd::PreviewPicture);
    EXPECT_EQ(WaitForRecord(record), (QStringList{QStringLiteral("1"), QStringLiteral("/p/a.png")}));
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(PictureListCommands, CommandsAreEnabled)
{
    for (const char* id : {Cmd::ImportPictures, Cmd::DeleteSelected, Cmd::DeleteAll, Cmd::EditPicture, Cmd::PreviewPicture})
        EXPECT_TRUE(Act(dlg, id)->isEnabled()) << id;
    EXPECT_TRUE(Button(dlg, Cmd::ImportPictures)->isEnabled());
}

TEST_F(PictureListCommands, StartupPicturesJoinTheListInOrder)
{
    const QString old = QDir::currentPath();
    // The relative name b.PNG can only be resolved against the current folder, so that is moved
    // into the test's folder for the call.
    ASSERT_TRUE(QDir::setCurrent(dir.Path(QString())));
    dlg.StartWith(QString(), {QStringLiteral("b.PNG"), QStringLiteral("/p/notes.txt"),
                             QUrl::fromLocalFile(QStringLiteral("/p/my a.jpg")).toString(), QStringLiteral("/p/b.PNG")});
    // Put back before the checks, because the current folder is shared by the whole process and
    // this one goes away with the fixture.
    QDir::setCurrent(old);
    // The relative name becomes absolute, the file URL becomes a plain path with its space, and
    // notes.txt is dropped. Both files called b.PNG stay, as their folders differ.
    EXPECT_EQ(List(), (QStringList{dir.Path(QStringLiteral("b.PNG")), QStringLiteral("/p/my a.jpg"),
                                   QStringLiteral("/p/b.PNG")}));
    EXPECT_EQ(dlg.Gallery().List().Current(), -1);
}

#include "test_picture_list_commands.moc"
