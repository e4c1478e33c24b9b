// SPDX-License-Identifier: MIT
#include "tests/cli/cli_runner.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/normal_user.h"
#include "tests/common/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Runs the resize command on pictures written into a temporary folder, then checks the exit code,
// the messages and the files on disk. TrashIn points the home and data folders into that same
// folder, so the originals that resize moves away can be read back from data/Trash. The exit codes
// tell three outcomes apart: 0 when each picture was resized, 1 when one was left as it was, 2 for
// a usage error, which has to leave the picture alone.
QByteArray Png(int w, int h) { return export_fixtures::SolidPng(w, h, qRgb(10, 20, 30)); }

// The home and the home trash inside the test's own folder (on the file
// system of its pictures, so that the home trash is theirs).
QProcessEnvironment TrashIn(const TempDir& dir, const QString& dataHome = QStringLiteral("data"))
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("HOME"), dir.Path(QString()));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.Path(dataHome));
    return env;
}

TEST(CliResize, ResizesEachPictureAndReportsTheOnesThatFail)
{
    TempDir dir;
    const QString a = dir.Write("a.png", Png(30, 20));
    const QString b = dir.Write("B.PNG", Png(5, 5));
    const QString broken = dir.Write("broken.jpg", "not a picture");
    // 30 x 20 and 5 x 5 both differ in shape from 8 x 6, yet both come out at exactly that size.
    // --stretch and --keep-aspect are accepted together here, unlike --crop with --stretch.
    const CliRun ok = RunCli({"resize", "--width", "8", "--height", "6", "--stretch", "--keep-aspect", a, b}, TrashIn(dir));
    EXPECT_EQ(ok.exitCode, 0) << ok.err.constData();
    EXPECT_EQ(QImage(a).size(), QSize(8, 6));
    EXPECT_EQ(QImage(b).size(), QSize(8, 6));

    // The unreadable picture comes first, so the new size of a.png shows that one failure does not
    // end the run.
    const CliRun some = RunCli({"resize", "--width", "4", "--height", "4", broken, a}, TrashIn(dir));
    EXPECT_EQ(some.exitCode, 1);
    EXPECT_TRUE(some.err.contains("broken.jpg")) << some.err.constData();
    EXPECT_EQ(TempDir::Read(broken), QByteArray("not a picture"));
    EXPECT_EQ(QImage(a).size(), QSize(4, 4));
}

// GIF89a of 40 x 40 with a two-colour palette, red (index 0, the
// transparent colour) and blue: the left half transparent red, the right
// half blue. Written by hand (Qt writes no GIF): every pixel is a clear code
// and a literal, so the LZW codes stay three bits wide.
QByteArray HalfTransparentGif()
{
    // The length is given because the data holds zero bytes, at which a plain C string would end:
    // 13 bytes of header, 6 of palette, 8 of graphic control, 10 of image descriptor and the code
    // size. That last byte, 2, makes 4 the clear code, 5 the end code and three bits the first
    // code width.
    QByteArray gif("GIF89a\x28\x00\x28\x00\x80\x00\x00"  // 40 x 40, global palette of 2
                   "\xFF\x00\x00\x00\x00\xFF"                // red, blue
                   "\x21\xF9\x04\x01\x00\x00\x00\x00"      // index 0 transparent
                   "\x2C\x00\x00\x00\x00\x28\x00\x28\x00\x00\x02",
                   38);
    QByteArray codes;
    uint32_t bits = 0;
    int count = 0;
    // Codes are packed from the low bit up, and a byte leaves as soon as eight bits are there. The
    // first three codes, 4, 0 and 4, make 260 in nine bits: 04 is written and one bit, 1, waits
    // for the next code.
    const auto put = [&](uint32_t code) {
        bits |= code << count;
        for (count += 3; count >= 8; count -= 8, bits >>= 8)
            codes.append(static_cast<char>(bits & 0xFF));
    };
    for (int i = 0; i < 40 * 40; ++i) {
        put(4);  // clear
        put(i % 40 < 20 ? 0 : 1);
    }
    put(5);  // end
    if (count > 0)
        codes.append(static_cast<char>(bits & 0xFF));
    // 3201 codes of three bits fill 1201 bytes, the last one only in part. A block's length is a
    // single byte, hence four blocks of 255 and one of 181.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(static_cast<char>(block.size()));
        gif += block;
    }
    return gif + QByteArray("\x00\x3B", 2);
}

TEST(CliResize, AGifsTransparentPartBecomesWhite)
{
    TempDir dir;
    const QString gif = dir.Write("half.gif", HalfTransparentGif());
    ASSERT_EQ(QImage(gif).size(), QSize(40, 40));
    const CliRun resize = RunCli({"resize", "--width", "20", "--height", "20", "--stretch", gif}, TrashIn(dir));
    ASSERT_EQ(resize.exitCode, 0) << resize.err.constData();
    const QString out = dir.Path("half.bin");
    const CliRun exported = RunCli({"export-bin", "--depth", "24", "-o", out, gif});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.constData();
    const QByteArray bytes = TempDir::Read(out);
    ASSERT_EQ(bytes.size(), 20 * 20 * 3);
    // A row is 20 pixels of three bytes, red first, so 60 bytes. The halves meet at column 10;
    // columns 0, 8 and 19 keep away from the mixed colours that scaling may make there. The red of
    // the transparent palette entry would show as FF 00 00.
    for (int y = 0; y < 20; ++y) {
        EXPECT_EQ(bytes.mid(y * 60, 3), QByteArray("\xFF\xFF\xFF", 3)) << "row " << y << " left";
        EXPECT_EQ(bytes.mid(y * 60 + 8 * 3, 3), QByteArray("\xFF\xFF\xFF", 3)) << "row " << y << " middle left";
        EXPECT_EQ(bytes.mid(y * 60 + 19 * 3, 3), QByteArray("\x00\x00\xFF", 3)) << "row " << y << " right";
    }
}

TEST(CliResize, AWriteProtectedPictureIsRefused)
{
    TempDir dir;
    const QByteArray bytes = Png(30, 20);
    const QString locked = dir.Write("locked.png", bytes);
    const QString open = dir.Write("open.png", bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    // Root can write a file whatever its mode, so resize runs as a normal user. That user gets the
    // folder too, because the trash is created in it.
    for (const QString& path : {dir.Path("."), locked, open})
        AsNormalUser::Give(path);
    const CliRun run = RunCli({"resize", "--width", "8", "--height", "6", locked, open}, TrashIn(dir), AsNormalUser::Uid(),
                              AsNormalUser::Gid());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QFile::encodeName(locked))) << run.err.constData();
    EXPECT_TRUE(run.err.contains("1 of 2 pictures not resized")) << run.err.constData();
    // With the folder writable, renaming a new file over the locked one would succeed, so the
    // refusal must come from looking at the file itself.
    EXPECT_EQ(TempDir::Read(locked), bytes);
    EXPECT_EQ(QImage(open).size(), QSize(8, 6));
}

TEST(CliResize, UsageErrorsChangeNothing)
{
    TempDir dir;
    const QByteArray bytes = Png(30, 20);
    const QString a = dir.Write("a.png", bytes);
    // Each line has one mistake: a zero width, a height of 2001, a letter after the number, no
    // height, two exclusive modes, no picture, an unknown option, and a value for an option that
    // takes none.
    const QStringList bad[] = {
        {"resize", "--width", "0", "--height", "6", a},
        {"resize", "--width", "8", "--height", "2001", a},
        {"resize", "--width", "8x", "--height", "6", a},
        {"resize", "--width", "8", a},
        {"resize", "--width", "8", "--height", "6", "--crop", "--stretch", a},
        {"resize", "--width", "8", "--height", "6"},
        {"resize", "--width", "8", "--height", "6", "--sideways", a},
        {"resize", "--width", "8", "--height", "6", "--no-trash=1", a},
    };
    for (const QStringList& args : bad) {
        EXPECT_EQ(RunCli(args, TrashIn(dir)).exitCode, 2) << args.join(' ').toStdString();
        EXPECT_EQ(TempDir::Read(a), bytes);
    }
}

// Each original goes to the trash, where a file manager finds it (with its
// place in info/NAME.trashinfo), and the output says where.
TEST(CliResize, OriginalsGoToTheTrash)
{
    TempDir dir;
    const QByteArray bytes = Png(30, 20);
    const QString a = dir.Write("a.png", bytes);
    const QString trashed = dir.Path("data/Trash/files/a.png");
    const CliRun run = RunCli({"resize", "--width", "8", "--height", "6", a}, TrashIn(dir));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, QFile::encodeName(a + QStringLiteral(": resized; the original is in the trash as ") + trashed) + '\n');
    EXPECT_EQ(QImage(a).size(), QSize(8, 6));
    EXPECT_EQ(TempDir::Read(trashed), bytes);
    EXPECT_TRUE(TempDir::Read(dir.Path("data/Trash/info/a.png.trashinfo"))
                    .contains("\nPath=" + QUrl::toPercentEncoding(a, "/") + '\n'));

    // A second original of the same name is kept beside the first.
    ASSERT_EQ(RunCli({"resize", "--width", "4", "--height", "4", a}, TrashIn(dir)).exitCode, 0);
    EXPECT_EQ(TempDir::Read(trashed), bytes);
    // The second original is the 8 x 6 result of the first run. It is looked up as the last name
    // in the folder, so its new name has to sort after a.png; otherwise the 30 x 20 picture would
    // be measured.
    EXPECT_EQ(QImage(QDir(dir.Path("data/Trash/files")).filePath(QDir(dir.Path("data/Trash/files")).entryList(QDir::Files).last()))
                  .size(),
              QSize(8, 6));
}

// A link stays a link: its picture goes to the trash and the new one takes
// its place.
TEST(CliResize, ALinkedPictureIsResizedBehindTheLink)
{
    TempDir dir;
    const QString a = dir.Write("a.png", Png(30, 20));
    const QString link = dir.Path("link.png");
    ASSERT_TRUE(QFile::link(a, link));
    const CliRun run = RunCli({"resize", "--width", "8", "--height", "6", link}, TrashIn(dir));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), a);
    EXPECT_EQ(QImage(a).size(), QSize(8, 6));
    // The trashed file bears the target's name, a.png, not the link's.
    EXPECT_EQ(QImage(dir.Path("data/Trash/files/a.png")).size(), QSize(30, 20));
}

// Where no trash can be used, the picture is left as it is unless
// --no-trash says to replace it anyway.
TEST(CliResize, WithoutATrashNothingIsReplacedUnlessTold)
{
    TempDir dir;
    const QByteArray bytes = Png(30, 20);
    const QString a = dir.Write("a.png", bytes);
    dir.Write("file", "not a folder");
    // The data folder would lie below a regular file, where no folder can be made, not even by
    // root.
    const QProcessEnvironment noTrash = TrashIn(dir, QStringLiteral("file/data"));
    const CliRun refused = RunCli({"resize", "--width", "8", "--height", "6", a}, noTrash);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("--no-trash")) << refused.err.constData();
    EXPECT_EQ(TempDir::Read(a), bytes);
    // Hidden entries are listed as well, so a temporary file or a trash folder made next to the
    // picture would show up.
    EXPECT_EQ(QDir(dir.Path(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"a.png", "file"}));

    const CliRun told = RunCli({"resize", "--no-trash", "--width", "8", "--height", "6", a}, noTrash);
    EXPECT_EQ(told.exitCode, 0) << told.err.constData();
    EXPECT_EQ(told.out, QFile::encodeName(a) + ": resized; the original was not kept (--no-trash)\n");
    EXPECT_EQ(QImage(a).size(), QSize(8, 6));
}

TEST(CliResize, AMissingPictureIsSaidNotToExist)
{
    TempDir dir;
    const CliRun run = RunCli({"resize", "--width", "8", "--height", "6", dir.Path("missing.png")}, TrashIn(dir));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("missing.png: no such file; left unchanged")) << run.err.constData();
    // The message has to be the English one; the Chinese wording must not slip into it.
    EXPECT_FALSE(run.err.contains("文件已不存在")) << run.err.constData();
}

}  // namespace
