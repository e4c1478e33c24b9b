// SPDX-License-Identifier: MIT
// How the three exports put their file in place: complete or not at all,
// never over one of their own pictures, never over a file the user may not
// write, and keeping what the old file was (links, permissions).
#include "convert/header_export.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/normal_user.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace export_fixtures;

namespace {


// Pairs a writer with the label its tests are shown under. It stays a plain aggregate, because the
// tables below fill it with brace lists in the order name, writer.
struct WriterCase {
    const char* name;
    ExportWriter writer;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WriterCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WriterCase& c, std::ostream* os) { *os << c.name; }

const WriterCase kWriters[] = {{"Index", &WritePictureIndex}, {"Binary", &WriteRawBinary}, {"Header", &WriteCHeader}};

// Hidden and System entries are listed too, so a leftover dot file or a dangling link cannot go
// unnoticed. The result is sorted by name, and expected lists must be written in that order.
QStringList Entries(const TempDir& dir)
{
    return QDir(dir.Path(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
}

// Follows symbolic links, as ::stat does. The type needs the word "struct" because the function of
// the same name hides it. A failed call only records a test failure, and the caller then gets the
// zeroed struct.
struct stat Stat(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Files may grow to `bytes` at most while it lives: a write beyond fails as
// on a full disk (EFBIG instead of a signal).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The default action of SIGXFSZ ends the process, so it has to be ignored before the limit
        // drops. Only then does a write that is too long return an error to the writer.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered. The hard limit keeps its value, so the destructor can
        // raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the old limit comes back while the signal is still
    // ignored, and the old handler last.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // The limit and the handler belong to the whole process. A copy would restore them a second
    // time, perhaps in the middle of another limit's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
};

// GoogleTest builds a new fixture for each test and writer, so every run starts with its own
// folder and no file is left from an earlier case.
class ExportReplace : public ::testing::TestWithParam<WriterCase> {
protected:
    // Colour depth and the last argument are fixed, so two runs over the same pictures can be
    // compared byte for byte; several tests rely on that.
    ExportResult Run(const QStringList& paths, const QString& out) const { return GetParam().writer(paths, ColorDepth::Rgb565, out, {}); }
    QString Picture(const QString& name, int w = 10, int h = 10) const { return Save(dir, name, Gradient(w, h), "PNG"); }

    TempDir dir;
    const QByteArray previous = "the previous export\r\n";
};

TEST_P(ExportReplace, AFullDiskLeavesThePreviousFileByteForByte)
{
    // At two bytes a pixel, 40 x 40 pixels need 3200 bytes, far more than the 64 allowed below.
    // The picture itself must be saved before the limit applies.
    const QStringList paths = {Picture(QStringLiteral("a.png"), 40, 40)};
    const QString out = dir.Write(QStringLiteral("out"), previous);
    ExportResult result;
    {
        // The limit covers the export alone. It ends with the block, so the checks and the test
        // program's own output can write freely again. The previous file, 21 bytes long, would
        // itself fit within the 64.
        FileSizeLimit full(64);
        result = Run(paths, out);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, ExportFailure::File);
    EXPECT_EQ(result.path, out);
    EXPECT_EQ(TempDir::Read(out), previous);
    EXPECT_EQ(Entries(dir), QStringList({QStringLiteral("a.png"), QStringLiteral("out")})) << "no temporary file left";
}

TEST_P(ExportReplace, AFileThatIsOneOfThePicturesIsRefusedAndKept)
{
    const QString a = Picture(QStringLiteral("a.png"));
    const QString b = Picture(QStringLiteral("b.png"), 3, 2);
    // A hard link shares the inode but not the path, so comparing path strings, even resolved
    // ones, cannot reveal that it is the same file as b.png.
    ASSERT_EQ(::link(QFile::encodeName(b).constData(), QFile::encodeName(dir.Path(QStringLiteral("hard.png"))).constData()), 0);
    ASSERT_TRUE(QFile::link(b, dir.Path(QStringLiteral("soft.png"))));
    // The folder has to exist, or the system could not resolve "sub/../b.png" below.
    ASSERT_TRUE(QDir().mkdir(dir.Path(QStringLiteral("sub"))));
    const QByteArray bBytes = TempDir::Read(b);
    // The same file, however the output names it.
    for (const QString& out : {b, dir.Path(QStringLiteral("hard.png")), dir.Path(QStringLiteral("soft.png")),
                               dir.Path(QStringLiteral("sub/../b.png")), dir.Path(QStringLiteral("./b.png"))}) {
        SCOPED_TRACE(out.toStdString());
        const ExportResult result = Run({a, b}, out);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failure, ExportFailure::OutputIsInput);
        // The message has to name the picture as it was given in the list, not the spelling used
        // for the output.
        EXPECT_TRUE(result.error.contains(b)) << result.error.toStdString();
        // Checked after each spelling, so a damaged picture is reported with the name that caused
        // it and is not carried unseen into the next round.
        EXPECT_EQ(TempDir::Read(b), bBytes);
    }
    EXPECT_EQ(Entries(dir), QStringList({QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("hard.png"),
                                         QStringLiteral("soft.png"), QStringLiteral("sub")}));
    // A file of the same name elsewhere is another file.
    const QString other = dir.Path(QStringLiteral("sub/b.png"));
    // The same file name in another folder has an inode of its own. The export must replace it,
    // which shows that the refusal goes by the file and not by its last path component.
    dir.Write(QStringLiteral("sub/b.png"), previous);
    EXPECT_TRUE(Run({a, b}, other).ok);
}

TEST_P(ExportReplace, AFileTheUserMayNotWriteIsRefusedAndKept)
{
    const QStringList paths = {Picture(QStringLiteral("a.png"))};
    const QString out = dir.Write(QStringLiteral("out"), previous);
    ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0444), 0);
    // Renaming over a file depends on the rights to its folder, not on the file's own mode. With
    // the folder handed over as well, a refusal has to come from looking at the file itself.
    AsNormalUser::Give(dir.Path(QString()));
    AsNormalUser::Give(out);
    ExportResult result;
    {
        // Root may write a file of mode 0444 regardless, so the export has to run with an ordinary
        // user's rights. The block ends before the checks.
        AsNormalUser user;
        result = Run(paths, out);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, ExportFailure::File);
    EXPECT_EQ(TempDir::Read(out), previous);
    // The mask 07777 drops the file type and keeps the permission, setuid, setgid and sticky bits.
    EXPECT_EQ(Stat(out).st_mode & 07777, 0444u);
    EXPECT_EQ(Entries(dir), QStringList({QStringLiteral("a.png"), QStringLiteral("out")}));
}

TEST_P(ExportReplace, ANewFileGetsTheUsualPermissionsAndAnOldOneKeepsItsOwn)
{
    const QStringList paths = {Picture(QStringLiteral("a.png"))};
    // The umask belongs to the process, so it is fixed for the export and put back afterwards.
    // With 022 a new file gets 0666 & ~022 = 0644, whatever the developer's shell has set.
    const mode_t mask = ::umask(022);
    const QString fresh = dir.Path(QStringLiteral("new"));
    // EXPECT and not ASSERT: a fatal failure would return here and leave the changed umask to the
    // tests that follow.
    EXPECT_TRUE(Run(paths, fresh).ok);
    ::umask(mask);
    EXPECT_EQ(Stat(fresh).st_mode & 07777, 0644u);

    const QString old = dir.Write(QStringLiteral("old"), previous);
    // 0640 differs from the 0644 that a new file gets above, so finding it afterwards shows that
    // the mode was taken over from the old file.
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0640), 0);
    EXPECT_TRUE(Run(paths, old).ok);
    EXPECT_EQ(Stat(old).st_mode & 07777, 0640u);
    EXPECT_EQ(TempDir::Read(old), TempDir::Read(fresh));
}

TEST_P(ExportReplace, EveryNameOfAHardLinkedFileGetsTheNewContent)
{
    const QStringList paths = {Picture(QStringLiteral("a.png"))};
    const QString out = dir.Write(QStringLiteral("out"), previous);
    const QString second = dir.Path(QStringLiteral("second"));
    ASSERT_EQ(::link(QFile::encodeName(out).constData(), QFile::encodeName(second).constData()), 0);
    // Noted before the export. A rename over "out" would give that name a new inode and leave
    // "second" with the old content, so an unchanged number shows the file was rewritten in place.
    const ino_t inode = Stat(out).st_ino;
    ASSERT_TRUE(Run(paths, out).ok);
    const QByteArray written = TempDir::Read(out);
    EXPECT_NE(written, previous);
    EXPECT_EQ(TempDir::Read(second), written);
    EXPECT_EQ(Stat(out).st_ino, inode);
    // A new file has no second name to keep, so it serves as the reference: both ways of writing
    // must give the same bytes.
    EXPECT_TRUE(Run(paths, dir.Path(QStringLiteral("fresh"))).ok);
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("fresh"))), written);
    EXPECT_EQ(Entries(dir), QStringList({QStringLiteral("a.png"), QStringLiteral("fresh"), QStringLiteral("out"),
                                         QStringLiteral("second")}));
}

TEST_P(ExportReplace, SomeoneElsesFileInASharedStickyFolderIsWrittenThrough)
{
    // As in /tmp: the user may write the file but not rename over it.
    if (!AsNormalUser::IsRoot())
        GTEST_SKIP() << "needs a file of another user";
    const QStringList paths = {Picture(QStringLiteral("a.png"))};
    ASSERT_TRUE(QDir().mkdir(dir.Path(QStringLiteral("shared"))));
    // The leading 1 is the sticky bit: anyone may create files here, but only the owner of a file
    // or of the folder, or root, may rename over or remove it.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path(QStringLiteral("shared"))).constData(), 01777), 0);
    // Only the outer folder is handed over. "shared" and the file in it stay with root, which is
    // what makes the rename impossible for the other user.
    AsNormalUser::Give(dir.Path(QString()));
    const QString out = dir.Write(QStringLiteral("shared/out"), previous);
    // Mode 0666 grants the write that the sticky bit does not forbid, so writing into the existing
    // file is the one way left.
    ASSERT_EQ(::chmod(QFile::encodeName(out).constData(), 0666), 0);
    ExportResult result;
    {
        AsNormalUser user;
        result = Run(paths, out);
    }
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(Run(paths, dir.Path(QStringLiteral("reference"))).ok);
    EXPECT_EQ(TempDir::Read(out), TempDir::Read(dir.Path(QStringLiteral("reference"))));
    // A file put in place by rename would belong to the user who ran the export, so uid 0 shows
    // that the original file is still there.
    EXPECT_EQ(Stat(out).st_uid, 0u) << "still the other user's file";
    EXPECT_EQ(QDir(dir.Path(QStringLiteral("shared"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("out")});
}

TEST_P(ExportReplace, ASymbolicLinkIsFollowedAndKept)
{
    const QStringList paths = {Picture(QStringLiteral("a.png"))};
    const QString real = dir.Write(QStringLiteral("real"), previous);
    const QString link = dir.Path(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(Run(paths, link).ok);
    // isSymLink looks at the link itself, not at its target. A rename onto the link's own path
    // would have turned it into a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_NE(TempDir::Read(real), previous);
    EXPECT_EQ(Entries(dir), QStringList({QStringLiteral("a.png"), QStringLiteral("link"), QStringLiteral("real")}));
}

TEST_P(ExportReplace, ADeviceIsWrittenDirectly)
{
    const QStringList paths = {Picture(QStringLiteral("a.png"))};
    EXPECT_TRUE(Run(paths, QStringLiteral("/dev/null")).ok);
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/null")).exists());
    // On Linux /dev/full refuses each write with ENOSPC, while /dev/null accepts everything.
    // Together they cover success and failure on a target that must not be replaced.
    const ExportResult full = Run(paths, QStringLiteral("/dev/full"));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.failure, ExportFailure::File);
    // isFile is true for regular files only, so it would turn true if the export had renamed a
    // file over the device.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()) << "the device is still a device";
}

INSTANTIATE_TEST_SUITE_P(Writers, ExportReplace, ::testing::ValuesIn(kWriters), CaseName());

// The text exports stop at a path GBK cannot hold: the previous file stays.
class TextExportReplace : public ExportReplace {};

TEST_P(TextExportReplace, ARefusedCharacterLeavesThePreviousFileByteForByte)
{
    // The picture with the plain name comes first, so a writer that goes through the list in order
    // has already accepted one path when it meets the one it must refuse.
    const QStringList paths = {Picture(QStringLiteral("a.png")), Picture(QStringLiteral("\U0001F600.png"))};
    const QString out = dir.Write(QStringLiteral("out"), previous);
    const ExportResult result = Run(paths, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, ExportFailure::File);
    EXPECT_EQ(TempDir::Read(out), previous);
    EXPECT_EQ(Entries(dir), QStringList({QStringLiteral("a.png"), QStringLiteral("out"), QStringLiteral("\U0001F600.png")}));
}

// Binary is left out, as the rule concerns the text exports only. The tests of the base fixture
// are not repeated here, because TEST_P ties them to the suite they name.
INSTANTIATE_TEST_SUITE_P(Writers, TextExportReplace,
                         ::testing::Values(WriterCase{"Index", &WritePictureIndex}, WriterCase{"Header", &WriteCHeader}),
                         CaseName());

// How often each file of a folder is created or opened while an export
// writes into it (O_CREAT | O_EXCL reports a creation only):
// the temporary file is written through the descriptor that made it, never
// opened again by name (which would let another file take its place).
class FolderOpens {
public:
    // m_fd must be declared before m_watch, since members are initialised in that order and the
    // watch needs the descriptor. The watch covers the folder's direct entries, not its
    // subfolders, and a rename raises neither of the two events.
    explicit FolderOpens(const QString& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_OPEN))
    {
    }
    // Closing the inotify descriptor also removes its watch, so m_watch needs no cleanup of its
    // own.
    ~FolderOpens() { ::close(m_fd); }
    FolderOpens(const FolderOpens&) = delete;
    FolderOpens& operator=(const FolderOpens&) = delete;
    // Also false when the descriptor could not be made, because adding a watch to -1 fails too.
    bool Watching() const { return m_watch >= 0; }
    // The names created or opened more than once so far.
    QStringList Reopened()
    {
        // The kernel fills this with event structs that are read in place through a cast, hence
        // the alignment.
        alignas(inotify_event) char buffer[65536];
        // The descriptor does not block, so once the queue is empty read returns -1 and the loop
        // ends. A blocking one would hang here.
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Events about the watched folder itself carry no name and have a length of 0;
                // they say nothing about a file in it.
                if (event->len > 0)
                    ++m_opens[QFile::decodeName(event->name)];
                // Events vary in size: len counts the name with its zero padding. For "out" the
                // name field is padded to 16 bytes, so with the 16-byte struct the step is 32.
                p += sizeof(inotify_event) + event->len;
            }
        // Counts stay in m_opens between calls, so a later call reports on everything since
        // construction. The order of the names is that of the hash, which is not defined.
        QStringList names;
        for (auto it = m_opens.cbegin(); it != m_opens.cend(); ++it)
            if (it.value() > 1)
                names << it.key();
        return names;
    }

private:
    int m_fd;
    int m_watch;
    QHash<QString, int> m_opens;
};

class ExportWritesThroughItsDescriptor : public ExportReplace {};

TEST_P(ExportWritesThroughItsDescriptor, NeverReopensItsTemporaryFile)
{
    // The output gets a folder of its own, so reading the source picture one level up raises no
    // event in the watched one.
    ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("out"))));
    const QStringList paths = {Picture(QStringLiteral("a.png"))};
    // The order matters: the first pass creates out/out and the second finds it there and replaces
    // it.
    for (const bool replacing : {false, true}) {
        // A new watcher for each pass, or the events of the first would be added to those of the
        // second and the same name would seem reopened.
        FolderOpens opens(dir.Path(QStringLiteral("out")));
        // Without a working watch the list of reopened files would be empty and the test would
        // pass without having seen anything.
        ASSERT_TRUE(opens.Watching());
        ASSERT_TRUE(Run(paths, dir.Path(QStringLiteral("out/out"))).ok);
        EXPECT_EQ(opens.Reopened(), QStringList()) << (replacing ? "replacing" : "a new file");
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, ExportWritesThroughItsDescriptor, ::testing::ValuesIn(kWriters), CaseName());

}  // namespace
