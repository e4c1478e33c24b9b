// SPDX-License-Identifier: MIT
#include "platform/atomic_file.h"
#include "convert/gif_writer.h"
#include "convert/picture_format.h"
#include "convert/resize.h"
#include "tests/common/normal_user.h"
#include "tests/common/temp_dir.h"

#include <QBuffer>
#include <cctype>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises ResizePicture on real files, which it rewrites in place, returning an empty string on
// success and a message otherwise. Picture draws an opaque gradient and Encoded turns it into file
// bytes; a test stores these in a temporary folder, resizes the file and inspects what is left. A
// refused resize must leave the old bytes, and the folder listing must show no leftover temporary
// file. The later tests cover what replacing a file can disturb: permissions, owner, group, and
// symbolic and hard links.
QImage Picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / w, y * 255 / h, 90));
    return image;
}

// GIF goes through EncodeGif because Qt's image writer does not support that format.
QByteArray Encoded(const QImage& image, const char* format)
{
    if (QByteArray(format) == "gif")
        return EncodeGif(image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

QByteArray ContentFormat(const QString& path)
{
    QImageReader reader(path);
    // Makes the reader ignore the file name, so a PNG stored under a .jpg name is reported as png.
    reader.setDecideFormatFromContent(true);
    return reader.format();
}

// Hidden entries are listed too, so a temporary file whose name starts with a dot would be
// noticed. Sorting by name lets tests compare against a fixed list.
QStringList Entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Name, content and result are separate because they can disagree: really_png.jpg holds PNG bytes
// and has to stay a PNG.
struct FormatCase {
    const char* fileName;
    const char* content;  // format of the bytes written
    const char* saved;    // format the rewritten file must have
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.fileName; }

// The file name with everything but letters and digits as "_".
std::string FormatCaseName(const ::testing::TestParamInfo<FormatCase>& info)
{
    // gtest accepts only letters, digits and underscores in parameter names, so "a.bmp" becomes
    // "a_bmp". Two file names must not end up the same.
    std::string name = info.param.fileName;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class ResizeFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ResizeFormatTest, RewritesInTheFilesOwnFormat)
{
    const FormatCase& c = GetParam();
    for (ResizeMode mode : {ResizeMode::Crop, ResizeMode::Stretch}) {
        TempDir dir;
        const QString path = dir.Write(c.fileName, Encoded(Picture(30, 20), c.content));
        ASSERT_EQ(ResizePicture(path, 12, 9, mode, false), QString()) << c.fileName;
        EXPECT_EQ(ContentFormat(path), QByteArray(c.saved)) << c.fileName;
        // The target size is exact in both modes, although 12 x 9 has a different shape from 30 x
        // 20.
        EXPECT_EQ(QImage(path).size(), QSize(12, 9)) << c.fileName;
        EXPECT_EQ(Entries(dir.Path(".")), QStringList{c.fileName}) << "no temporary file left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResizeFormatTest,
    ::testing::Values(FormatCase{"a.bmp", "bmp", "bmp"}, FormatCase{"B.BMP", "bmp", "bmp"},
                      FormatCase{"a.jpg", "jpeg", "jpeg"}, FormatCase{"PHOTO.JPG", "jpeg", "jpeg"},
                      FormatCase{"a.jpeg", "jpeg", "jpeg"}, FormatCase{"Mixed.JpEg", "jpeg", "jpeg"},
                      FormatCase{"a.png", "png", "png"}, FormatCase{"A.PNG", "png", "png"},
                      FormatCase{"a.gif", "gif", "gif"}, FormatCase{"A.GIF", "gif", "gif"},
                      // The content decides over a misleading name...
                      FormatCase{"really_png.jpg", "png", "png"},
                      FormatCase{"no_extension", "bmp", "bmp"},
                      // ...and the name decides when the content is none of the four.
                      FormatCase{"portable.png", "ppm", "png"}),
    FormatCaseName);

TEST(ResizePicture, KeepsTheOriginalWhenNothingGoodCanBeWritten)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"broken.png", QByteArray("\x89PNG\r\n\x1a\n not really", 20)},  // unreadable: never blanked
        {"empty.jpg", QByteArray()},
        {"portable.ppm", Encoded(Picture(4, 4), "ppm")},  // readable, but no encoder for it
    };
    for (const Case& c : cases) {
        TempDir dir;
        const QString path = dir.Write(c.name, c.bytes);
        EXPECT_NE(ResizePicture(path, 8, 8, ResizeMode::Stretch, false), QString()) << c.name;
        // The comparison is on raw bytes, so even rewriting the same picture with another encoding
        // would count as a change.
        EXPECT_EQ(TempDir::Read(path), c.bytes) << c.name;
        EXPECT_EQ(Entries(dir.Path(".")), QStringList{c.name});
    }
}

TEST(ResizePicture, AVanishedFileIsReportedAndNotRecreated)
{
    TempDir dir;
    const QString path = dir.Path("gone.png");
    // Reading already fails here, so saving is never reached; the direct call below covers the
    // saving step.
    EXPECT_NE(ResizePicture(path, 8, 8, ResizeMode::Crop, false), QString());
    EXPECT_TRUE(Entries(dir.Path(".")).isEmpty());
    // Vanished between reading and saving: the save does not bring it back.
    EXPECT_NE(ReplaceFileAtomically(path, "new bytes"), QString());
    EXPECT_TRUE(Entries(dir.Path(".")).isEmpty());
}

TEST(ResizePicture, RefusesSizesOutsideTheLimits)
{
    TempDir dir;
    const QByteArray bytes = Encoded(Picture(5, 5), "png");
    const QString path = dir.Write("a.png", bytes);
    // Each pair breaks one limit by one, which puts the allowed range at 1 to 2000 for both sides.
    for (QSize size : {QSize(0, 10), QSize(10, 0), QSize(2001, 10), QSize(10, 2001)})
        EXPECT_NE(ResizePicture(path, size.width(), size.height(), ResizeMode::Crop, false), QString());
    EXPECT_EQ(TempDir::Read(path), bytes);
    // Both sides sit exactly on a limit. Keeping aspect changes which part of the source is used,
    // not the size of the result.
    EXPECT_EQ(ResizePicture(path, 2000, 1, ResizeMode::Stretch, true), QString());
    EXPECT_EQ(QImage(path).size(), QSize(2000, 1));
}

// A folder in which no file can be created, even by root (through the
// immutable attribute, which only root may set).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path) : m_path(QFile::encodeName(path))
    {
        // For an ordinary user, removing the write bits is enough. Root is not held back by mode
        // bits, so it needs the immutable attribute instead.
        if (::geteuid() != 0) {
            m_ok = ::chmod(m_path.constData(), 0555) == 0;
            return;
        }
        const int fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        // The present flags are read first so that setting them back adds one bit and keeps the
        // others.
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            // Both become true only if the file system accepts the flag; otherwise Ok() stays
            // false and the folder may still be writable.
            m_ok = m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }
    // Undoes the lock, without which the temporary folder could not be emptied and removed. The
    // constructor closed its descriptor, so the folder is opened again here.
    ~ReadOnlyFolder()
    {
        if (!m_immutable) {
            ::chmod(m_path.constData(), 0755);
            return;
        }
        const int fd = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Clears just the one bit, leaving any other attributes of the folder alone.
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }
    // Must be checked before relying on the lock: on false, a test would be trying a folder that
    // is still writable.
    bool Ok() const { return m_ok; }

private:
    QByteArray m_path;
    bool m_ok = false;
    bool m_immutable = false;
};

TEST(ResizePicture, AReadOnlyFolderLeavesTheOriginalByteForByte)
{
    TempDir dir;
    const QByteArray bytes = Encoded(Picture(30, 20), "png");
    const QString path = dir.Write("locked.png", bytes);
    {
        // Lives in its own block so that the folder is unlocked again before the checks below and
        // before dir is cleaned up.
        ReadOnlyFolder locked(dir.Path("."));
        if (!locked.Ok())
            GTEST_SKIP() << "this file system cannot make a folder read-only";
        EXPECT_NE(ResizePicture(path, 10, 10, ResizeMode::Stretch, false), QString());
    }
    EXPECT_EQ(TempDir::Read(path), bytes);
    EXPECT_EQ(Entries(dir.Path(".")), QStringList{"locked.png"});
}

TEST(ResizePicture, KeepsTheOriginalsPermissions)
{
    // Three different modes, so a file created with one fixed default could match at most one of
    // them.
    for (mode_t mode : {mode_t(0640), mode_t(0604), mode_t(0755)}) {
        TempDir dir;
        const QString path = dir.Write("p.bmp", Encoded(Picture(6, 6), "bmp"));
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
        ASSERT_EQ(ResizePicture(path, 3, 3, ResizeMode::Crop, false), QString());
        struct stat st {};
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        // The mask keeps the permission bits and drops the file type that st_mode also carries.
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

TEST(ResizePicture, AVeryLongFileNameStillGetsATemporaryFile)
{
    TempDir dir;
    // 254 characters, one short of the usual Linux limit of 255 bytes. A temporary name made by
    // adding a longer suffix to this one could not be created.
    const QString name = QString(250, QLatin1Char('n')) + QStringLiteral(".png");
    const QString path = dir.Write(name, Encoded(Picture(9, 9), "png"));
    ASSERT_EQ(ResizePicture(path, 3, 2, ResizeMode::Stretch, false), QString());
    EXPECT_EQ(QImage(path).size(), QSize(3, 2));
    EXPECT_EQ(Entries(dir.Path(".")), QStringList{name});
}

TEST(ResizePicture, ALinkedPictureIsReplacedBehindTheLink)
{
    TempDir dir;
    const QString real = dir.Write("real.png", Encoded(Picture(30, 20), "png"));
    const QString link = dir.Path("link.png");
    ASSERT_TRUE(QFile::link(real, link));
    // Renaming over the link would turn the link itself into a file and leave real.png at its old
    // size, so the link has to be followed first.
    ASSERT_EQ(ResizePicture(link, 7, 5, ResizeMode::Stretch, false), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QImage(real).size(), QSize(7, 5));
}

TEST(ResizePicture, TransparentAreasOfAPngBecomeWhite)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    TempDir dir;
    const QString path = dir.Write("clear.png", Encoded(image, "png"));
    for (ResizeMode mode : {ResizeMode::Crop, ResizeMode::Stretch}) {
        ASSERT_EQ(ResizePicture(path, 6, 3, mode, true), QString());
        const QImage out(path);
        EXPECT_FALSE(out.hasAlphaChannel());
        EXPECT_EQ(out.pixel(0, 0), qRgb(255, 255, 255));
        // In the Crop pass, (0, 0) lies inside the 4 x 4 picture and (5, 2) on the ground right of
        // it, so both sources of white are checked.
        EXPECT_EQ(out.pixel(5, 2), qRgb(255, 255, 255));
    }
}

TEST(ResizePicture, CropOfASmallPictureShowsItTopLeftOnWhite)
{
    TempDir dir;
    const QImage small = Picture(100, 50);
    const QString path = dir.Write("small.png", Encoded(small, "png"));
    ASSERT_EQ(ResizePicture(path, 640, 480, ResizeMode::Crop, true), QString());
    const QImage out = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(out.size(), QSize(640, 480));
    EXPECT_EQ(out.pixel(0, 0), small.pixel(0, 0));
    // The last pixel of the picture; (100, 0) and (0, 50) below are the first ones outside it,
    // which pins both edges. PNG is lossless, so the colours can be compared exactly.
    EXPECT_EQ(out.pixel(99, 49), small.pixel(99, 49));
    EXPECT_EQ(out.pixel(100, 0), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(0, 50), qRgb(255, 255, 255));
    EXPECT_EQ(out.pixel(639, 479), qRgb(255, 255, 255));
}

// The word struct is needed in the return type because stat is also the name of a function. If the
// call fails, the test is marked as failed and a zeroed result is returned.
struct stat StatOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

TEST(ResizePicture, AWriteProtectedPictureIsRefusedAndLeftAlone)
{
    // Mode 0444 in a folder the user may write: the rename alone would let
    // the new picture through.
    TempDir dir;
    const QByteArray bytes = Encoded(Picture(30, 20), "png");
    const QString path = dir.Write("locked.png", bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    AsNormalUser::Give(dir.Path("."));
    AsNormalUser::Give(path);
    QString error;
    {
        // Root may write a 0444 file regardless, so the refusal can only be seen as an ordinary
        // user. The block ends that role before the checks.
        AsNormalUser user;
        error = ResizePicture(path, 10, 10, ResizeMode::Stretch, false);
    }
    EXPECT_NE(error, QString());
    EXPECT_EQ(TempDir::Read(path), bytes);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
    EXPECT_EQ(Entries(dir.Path(".")), QStringList{"locked.png"});
}

TEST(ResizePicture, EveryHardLinkOfAPictureShowsTheNewOne)
{
    TempDir dir;
    const QString path = dir.Write("a.png", Encoded(Picture(30, 20), "png"));
    const QString other = dir.Path("b.png");
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    // Taken before the resize. A rename would put a new inode behind a.png and leave b.png with
    // the old picture, so the new bytes have to go into the existing file.
    const ino_t inode = StatOf(path).st_ino;
    ASSERT_EQ(ResizePicture(path, 7, 5, ResizeMode::Stretch, false), QString());
    EXPECT_EQ(QImage(path).size(), QSize(7, 5));
    EXPECT_EQ(TempDir::Read(other), TempDir::Read(path));
    EXPECT_EQ(StatOf(path).st_ino, inode);
    // Still two names for one file: the link was neither broken nor made again.
    EXPECT_EQ(StatOf(path).st_nlink, 2u);
    EXPECT_EQ(Entries(dir.Path(".")), QStringList({"a.png", "b.png"}));
}

TEST(ResizePicture, OwnerAndGroupStayWhereTheUserMayKeepThem)
{
    if (!AsNormalUser::IsRoot())
        GTEST_SKIP() << "needs files of other users";
    // Plain numbers are enough for chown; no account or group with these ids has to exist.
    constexpr uid_t kOtherUser = 1;
    constexpr gid_t kSharedGroup = 100;
    TempDir dir;
    const QString path = dir.Write("shared.png", Encoded(Picture(30, 20), "png"));
    const QByteArray name = QFile::encodeName(path);
    // Root keeps both.
    ASSERT_EQ(::chown(name.constData(), kOtherUser, kSharedGroup), 0);
    // A newly created file would belong to root, so owner and group have to be put back on the
    // replacement.
    ASSERT_EQ(ResizePicture(path, 8, 8, ResizeMode::Crop, false), QString());
    EXPECT_EQ(StatOf(path).st_uid, kOtherUser);
    EXPECT_EQ(StatOf(path).st_gid, kSharedGroup);
    // A member of the file's group who may write it, but is not its owner,
    // keeps the group; the owner becomes the user who wrote it.
    ASSERT_EQ(::chmod(name.constData(), 0664), 0);
    // Replacing a file by rename needs write access to its folder, not just to the file.
    AsNormalUser::Give(dir.Path("."));
    QString error;
    {
        // The user gets the file's group, which together with mode 0664 is what allows writing
        // this file of another owner.
        AsNormalUser user({kSharedGroup});
        error = ResizePicture(path, 6, 6, ResizeMode::Crop, false);
    }
    ASSERT_EQ(error, QString());
    EXPECT_EQ(QImage(path).size(), QSize(6, 6));
    EXPECT_EQ(StatOf(path).st_gid, kSharedGroup);
    // An ordinary user cannot give files away, so the new file stays with whoever wrote it, while
    // setting a group they belong to is allowed.
    EXPECT_EQ(StatOf(path).st_uid, AsNormalUser::Uid());
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0664u);
}

}  // namespace
