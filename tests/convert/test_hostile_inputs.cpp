// SPDX-License-Identifier: MIT
// Lists and indexes that are not what they should be: too large, endless
// (a device, a FIFO), lines no path can be, names Qt would misread.
#include "convert/bounded_read.h"
#include "convert/file_path.h"
#include "convert/image_services.h"
#include "convert/picture_format.h"
#include "convert/picture_index_reader.h"
#include "convert/picture_list_file.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <QDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Writes `bytes` into the FIFO `path` once a reader has it open, and then as
// many more copies as `repeat` asks (stopping when the reader is gone).
class FifoWriter {
public:
    // Returns without waiting for a reader: the blocking open and the writes happen on the thread.
    // With `repeat` 0 the thread still opens and closes the FIFO, so the reader sees end of file
    // straight away.
    FifoWriter(const QString& path, QByteArray bytes, int repeat = 1)
    {
        // The FIFO has to exist before the thread starts and before the test opens `path`;
        // otherwise either open could fail with no such file.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        m_thread = std::thread([path, bytes, repeat] {
            // Opening a FIFO write-only blocks until some reader opens it, which would deadlock a
            // test doing both on one thread.
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            // A short or failed write ends the loop. Once the reader has closed its end, write
            // returns -1 with EPIPE, provided SIGPIPE is ignored.
            for (int i = 0; i < repeat; ++i)
                if (::write(fd, bytes.constData(), bytes.size()) != bytes.size())
                    break;
            ::close(fd);
        });
    }
    // Waits for the writer to finish, so a reader must have opened the FIFO before this runs;
    // without one the thread stays in open and the join does not return.
    ~FifoWriter() { m_thread.join(); }

private:
    std::thread m_thread;
};

// A reader that stops early would otherwise kill the test with SIGPIPE.
class IgnoredSigpipe {
public:
    // The disposition holds for the whole process, so it covers the writer's thread too. The
    // previous handler is kept for the destructor to put back.
    IgnoredSigpipe() : m_old(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoredSigpipe() { std::signal(SIGPIPE, m_old); }

private:
    void (*m_old)(int);
};

struct BadList {
    const char* name;
    QByteArray content;
    int repeat;  // how often the FIFO's writer sends `content`
    const char* message;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of a dump of its
// content, which can be 64 KiB.
void PrintTo(const BadList& c, std::ostream* os) { *os << c.name; }

const QByteArray kLongestLine(kMaxListLineBytes, 'a');

class BadListTest : public ::testing::TestWithParam<BadList> {};

// As a file and as a FIFO alike: refused with the reason, nothing appended.
TEST_P(BadListTest, IsRefusedWithItsReason)
{
    const BadList& c = GetParam();
    TempDir dir;
    // The regular file gets the same bytes the FIFO's writer sends in pieces: 64 pieces of 64 KiB
    // make one line of 4 MiB, and 1025 pieces make 67174400 bytes, 65536 more than 64 MiB.
    QByteArray whole;
    for (int i = 0; i < c.repeat; ++i)
        whole += c.content;
    const QString file = dir.Write(QStringLiteral("list.txt"), whole);
    // Declared before the writer so that it is destroyed after it: the signal stays ignored until
    // the writer's thread has been joined.
    const IgnoredSigpipe ignored;
    const QString fifo = dir.Path(QStringLiteral("list.fifo"));
    const FifoWriter writer(fifo, c.content, c.repeat);
    for (const QString& path : {file, fifo}) {
        // An entry from before the call shows that a refusal leaves the caller's list as it was,
        // even where a good line precedes the bad one.
        QStringList paths{QStringLiteral("/before.png")};
        QString error;
        EXPECT_FALSE(ReadPictureListFile(path, paths, error)) << qPrintable(path);
        EXPECT_EQ(error, QString::fromUtf8(c.message)) << qPrintable(path);
        EXPECT_EQ(paths, QStringList{QStringLiteral("/before.png")}) << qPrintable(path);
    }
}

// NulByte gives its length, 19, because the constructor would otherwise stop at the embedded NUL
// after 13 bytes. The long lines hold 4096 bytes before their line ending, one too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadListTest,
    ::testing::Values(
        BadList{"NulByte", QByteArray("/a.png\n/b.png\0.txt\n", 19), 1, "line 2 holds a NUL byte"},
        BadList{"LineLongerThanAPath", "/a.png\n" + kLongestLine + "a\n", 1,
                "line 2 is longer than 4095 bytes, the longest path there can be"},
        BadList{"LongLineWithCrLf", kLongestLine + "a\r\n", 1,
                "line 1 is longer than 4095 bytes, the longest path there can be"},
        BadList{"EndlessLine", QByteArray(1 << 16, 'a'), 64, "line 1 is longer than 4095 bytes, the longest path there can be"},
        BadList{"LargerThanTheBound", QByteArray(1 << 16, '\n'), 1025, "larger than 64 MiB"}),
    CaseName());

TEST(PictureListFile, TheLongestPathALineCanHoldIsRead)
{
    TempDir dir;
    // Replacing the first 'a' by '/' keeps the length at the limit. The CR and LF added below do
    // not count towards it, or this line would be refused.
    const QByteArray path = '/' + kLongestLine.mid(1);
    const QString list = dir.Write(QStringLiteral("list.txt"), path + "\r\n");
    QStringList paths;
    QString error;
    ASSERT_TRUE(ReadPictureListFile(list, paths, error)) << error.toStdString();
    EXPECT_EQ(paths, QStringList{QString::fromLatin1(path)});
}

TEST(PictureListFile, AFifoIsReadToItsWritersEnd)
{
    TempDir dir;
    const QString fifo = dir.Path(QStringLiteral("list.fifo"));
    const FifoWriter writer(fifo, "/a.png\n/b.png\n");
    QStringList paths;
    QString error;
    ASSERT_TRUE(ReadPictureListFile(fifo, paths, error)) << error.toStdString();
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/a.png"), QStringLiteral("/b.png")}));
    // A writer that closes without writing ends an empty list.
    const QString empty = dir.Path(QStringLiteral("empty.fifo"));
    const FifoWriter silent(empty, {}, 0);
    // `paths` still holds the two entries of the first read: an empty list succeeds and adds
    // nothing, and the reader does not clear what it is given.
    EXPECT_TRUE(ReadPictureListFile(empty, paths, error)) << error.toStdString();
    EXPECT_EQ(paths.size(), 2);
}

TEST(PictureListFile, DevicesThatNeverEndAreRefused)
{
    QStringList paths;
    QString error;
    // The device has no end to wait for, so the refusal has to come from the bytes read so far;
    // the first one is already a NUL.
    EXPECT_FALSE(ReadPictureListFile(QStringLiteral("/dev/zero"), paths, error));
    EXPECT_EQ(error, QStringLiteral("line 1 holds a NUL byte"));
    EXPECT_TRUE(paths.isEmpty());
}

TEST(PictureListFile, ARegularFileOverTheBoundIsRefusedUnread)
{
    TempDir dir;
    const QString list = dir.Write(QStringLiteral("sparse.txt"), {});
    // Extends the empty file to one byte over the bound without writing data. The added bytes
    // would read as NULs, so getting the size message and not the NUL one shows that the size is
    // checked first.
    ASSERT_EQ(::truncate(QFile::encodeName(list).constData(), kMaxListFileBytes + 1), 0);
    QStringList paths;
    QString error;
    EXPECT_FALSE(ReadPictureListFile(list, paths, error));
    EXPECT_EQ(error, QStringLiteral("larger than 64 MiB"));
}

TEST(PictureListFile, StandardInputIsReadAsAStream)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Seven bytes fit in the pipe's buffer, so this write does not block although nobody is
    // reading yet. Closing the write end afterwards is what gives the reader its end of file.
    ASSERT_EQ(::write(fds[1], "/a.png\n", 7), 7);
    ::close(fds[1]);
    QStringList paths;
    QString error;
    EXPECT_TRUE(ReadPictureListFd(fds[0], paths, error)) << error.toStdString();
    ::close(fds[0]);
    EXPECT_EQ(paths, QStringList{QStringLiteral("/a.png")});
}

// dir/link -> dir/real/sub: "link/../pic.png" is dir/real/pic.png, as the
// kernel finds it, not dir/pic.png.
class DotDotThroughALink : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("real/sub"))));
        ASSERT_TRUE(QFile::link(dir.Path(QStringLiteral("real/sub")), dir.Path(QStringLiteral("link"))));
        // The folder is resolved and the name appended because canonicalFilePath returns an empty
        // string for a file that does not exist, and pic.png is not created. Resolving also covers
        // a temporary folder that is itself reached through a link.
        real = QFileInfo(dir.Path(QStringLiteral("real"))).canonicalFilePath() + QStringLiteral("/pic.png");
        // What removing "link/.." from the text alone would give.
        lexical = dir.Path(QStringLiteral("pic.png"));
    }
    TempDir dir;
    QString real, lexical;
};

TEST_F(DotDotThroughALink, ListLinesAreResolvedAsTheFileSystemDoes)
{
    const QString list = dir.Write(QStringLiteral("list.txt"), (dir.Path(QStringLiteral("link/../pic.png")) + u'\n').toUtf8());
    QStringList paths;
    QString error;
    ASSERT_TRUE(ReadPictureListFile(list, paths, error)) << error.toStdString();
    EXPECT_EQ(paths, QStringList{real});
}

TEST_F(DotDotThroughALink, FullPaths)
{
    const struct {
        QString given, full;
    } cases[] = {
        {dir.Path(QStringLiteral("link/../pic.png")), real},
        {dir.Path(QStringLiteral("link/..")), QFileInfo(dir.Path(QStringLiteral("real"))).canonicalFilePath()},
        // No "..": cleaned as written, the link kept.
        {dir.Path(QStringLiteral("link/./x.png")), dir.Path(QStringLiteral("link/x.png"))},
        {dir.Path(QStringLiteral("link//x.png")), dir.Path(QStringLiteral("link/x.png"))},
        // Nothing to follow: as written.
        {dir.Path(QStringLiteral("none/../pic.png")), lexical},
        {QStringLiteral("/.."), QStringLiteral("/")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystemFullPath(c.given), c.full) << qPrintable(c.given);
    EXPECT_EQ(FileSystemFullPath(QStringLiteral(":x.png")), QDir::currentPath() + QStringLiteral("/:x.png"));
}

// A name beginning with ':' is a file in the current folder, never one of
// Qt's resources.
TEST(FileNameForQt, ColonNamesAreFiles)
{
    TempDir dir;
    dir.Write(QStringLiteral("./:x.png"), export_fixtures::SolidPng(3, 2, qRgb(1, 2, 3)));
    // The current folder is shared by the whole process. The results are therefore gathered first
    // and compared only after it has been restored.
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.Path(QString())));
    const QString name = QStringLiteral(":x.png");
    const QSize size = ReadPictureSize(name);
    const QSize header = ReadPictureHeaderSize(name);
    const QSize loaded = LoadPicture(name).size();
    QImage decoded;
    const bool decodes = DecodePicture(name, decoded);
    const PictureFormat format = DetectPictureFormat(name);
    QDir::setCurrent(old);
    EXPECT_EQ(size, QSize(3, 2));
    EXPECT_EQ(header, QSize(3, 2));
    EXPECT_EQ(loaded, QSize(3, 2));
    EXPECT_TRUE(decodes);
    EXPECT_EQ(format, PictureFormat::Png);
    // A colon further along the path needs no change.
    EXPECT_EQ(FileNameForQt(QStringLiteral("/a/:b.png")), QStringLiteral("/a/:b.png"));
}

TEST(ReadPictureIndex, EndlessOrHugeInputIsRefused)
{
    TempDir dir;
    PictureIndex index;
    QString error;
    EXPECT_FALSE(ReadPictureIndex(QStringLiteral("/dev/zero"), index, error));
    EXPECT_EQ(error, QStringLiteral("not an index: a NUL byte at byte 0"));

    const QString sparse = dir.Write(QStringLiteral("sparse.xml"), {});
    ASSERT_EQ(::truncate(QFile::encodeName(sparse).constData(), kMaxListFileBytes + 1), 0);
    EXPECT_FALSE(ReadPictureIndex(sparse, index, error));
    EXPECT_EQ(error, QStringLiteral("larger than 64 MiB"));

    const IgnoredSigpipe ignored;
    const QString endless = dir.Path(QStringLiteral("endless.fifo"));
    {
        // Blanks are no NUL bytes, so only the amount, 64 KiB over the bound, can cause this
        // refusal. The inner block joins this writer before the next FIFO is made.
        const FifoWriter writer(endless, QByteArray(1 << 16, ' '), 1025);
        EXPECT_FALSE(ReadPictureIndex(endless, index, error));
        EXPECT_EQ(error, QStringLiteral("larger than 64 MiB"));
    }
    const QString fifo = dir.Path(QStringLiteral("index.fifo"));
    const FifoWriter writer(fifo, "<Images BaseAddress=\"0X00B00000\"><Image ID=\"0\" Width=\"1\" Height=\"2\" "
                                  "OffsetAddress=\"0X0\"/></Images>");
    ASSERT_TRUE(ReadPictureIndex(fifo, index, error)) << error.toStdString();
    // The same `index` went through three refused reads, yet holds just the one picture of this
    // input.
    ASSERT_EQ(index.pictures.size(), 1u);
    EXPECT_EQ(index.pictures[0].height, 2u);
}

}  // namespace
