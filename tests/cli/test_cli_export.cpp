// SPDX-License-Identifier: MIT
#include "tests/cli/cli_runner.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// Runs lumiq-cli's export commands without a module, compares what they write byte for byte, and
// checks what they refuse. A test saves small pictures in its own TempDir, passes their paths to
// RunCli and reads the output back. Pictures and lists are taken in command-line order, and
// without --depth a pixel takes two bytes, on which the expected offsets rest. Exit code 2 stands
// for a wrong command line, 1 for an unreadable list, an output that cannot be written or one that
// is an input; an unreadable picture only brings a warning.
QStringList Args(std::initializer_list<QString> list) { return QStringList(list); }

TEST(CliExport, BinaryWritesTheEncodedPixels)
{
    TempDir dir;
    const QString pic = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QString out = dir.Path(QStringLiteral("out.bin"));
    const CliRun sixteen = RunCli(Args({QStringLiteral("export-bin"), QStringLiteral("--depth"), QStringLiteral("16"),
                                        QStringLiteral("-o"), out, pic}));
    EXPECT_EQ(sixteen.exitCode, 0) << sixteen.err.constData();
    // The orange is FF 80 40. In RGB565 its channels are 31, 32 and 8, so the pixel is 0xF800 +
    // 0x0400 + 0x08 = 0xFC08, written low byte first as 08 FC.
    EXPECT_EQ(TempDir::Read(out), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
    const CliRun twentyFour = RunCli(Args({QStringLiteral("export-bin"), QStringLiteral("-o"), out,
                                           QStringLiteral("--depth"), QStringLiteral("24"), pic, pic}));
    EXPECT_EQ(twentyFour.exitCode, 0);
    // The picture is named twice and written twice: 2 pixels x 3 bytes x 2 = 12 bytes, which
    // replace the 4 of the first run.
    EXPECT_EQ(TempDir::Read(out), Bytes({0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF}));
}

TEST(CliExport, StandardOutputIsWrittenDirectly)
{
    // /dev/stdout leads to the pipe the test reads: nothing to replace.
    TempDir dir;
    const QString pic = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const CliRun run = RunCli(Args({QStringLiteral("export-bin"), QStringLiteral("-o"), QStringLiteral("/dev/stdout"), pic}));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Equality also shows that no message goes to standard output, where it would corrupt the data
    // in the pipe.
    EXPECT_EQ(run.out, Bytes({0x08, 0xFC, 0xFF, 0xFF}));
}

TEST(CliExport, IndexTakesPicturesFromArgumentsAndListsInOrder)
{
    TempDir dir;
    const QString a = Save(dir, QStringLiteral("a.bmp"), Gradient(100, 50), "BMP");
    const QString b = Save(dir, QStringLiteral("b.png"), Gradient(20, 10), "PNG");
    const QString list = dir.Write(QStringLiteral("list.txt"), (b + "\r\n\r\n" + a + "\n").toUtf8());
    const QString out = dir.Path(QStringLiteral("index.xml"));
    const CliRun run = RunCli(Args({QStringLiteral("export-index"), a, QStringLiteral("--list"), list,
                                    QStringLiteral("-o"), out}));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Offsets count two bytes a pixel from BaseAddress: 100 x 50 x 2 = 10000 = 0x2710 for b.png,
    // and 20 x 10 x 2 = 400 more = 0x28A0 for the second a.bmp. The repeated picture gets an ID
    // and an offset of its own, and the empty line in the list makes no entry.
    EXPECT_EQ(TempDir::Read(out),
              QByteArray("<Images BaseAddress=\"0X00B00000\">\r\n"
                         "<Image ID=\"0\" RelativePath=\"a.bmp\" Width=\"100\" Height=\"50\" OffsetAddress=\"0X00000000\"/>\r\n"
                         "<Image ID=\"1\" RelativePath=\"b.png\" Width=\"20\" Height=\"10\" OffsetAddress=\"0X00002710\"/>\r\n"
                         "<Image ID=\"2\" RelativePath=\"a.bmp\" Width=\"100\" Height=\"50\" OffsetAddress=\"0X000028A0\"/>\r\n"
                         "</Images>"));
}

// Options stand anywhere among the pictures, a list's pictures where the list
// is named; -o has the long name --output, and a value may follow "=".
TEST(CliExport, ListsAndPicturesKeepTheirOrderWhereverTheOptionsStand)
{
    TempDir dir;
    const QString a = Save(dir, QStringLiteral("a.png"), Picture(1, 1, {kOrange}), "PNG");
    const QString b = Save(dir, QStringLiteral("b.png"), Picture(1, 1, {kWhite}), "PNG");
    // No newline at the end: the last line must count all the same.
    const QString list = dir.Write(QStringLiteral("list.txt"), b.toUtf8());
    const QString out = dir.Path(QStringLiteral("out.bin"));
    const CliRun run = RunCli(Args({QStringLiteral("export-bin"), QStringLiteral("--list"), list, a,
                                    QStringLiteral("--depth=24"), QStringLiteral("--output"), out, QStringLiteral("--list"), list}));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // White, orange, white: the list's picture, a.png, then the list again. Collecting lists and
    // arguments separately would give another order.
    EXPECT_EQ(TempDir::Read(out), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF}));
}

TEST(CliExport, HeaderNamesThePicturesFullPath)
{
    TempDir dir;
    const QString pic = Save(dir, QStringLiteral("one.png"), Picture(1, 1, {kOrange}), "PNG");
    const QString out = dir.Path(QStringLiteral("out.h"));
    const CliRun run = RunCli(Args({QStringLiteral("export-header"), QStringLiteral("-o"), out, pic}));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The plain header keeps the path as given, folders included; the data are the bytes
    // export-bin writes for this pixel, 08 FC, as text.
    EXPECT_EQ(TempDir::Read(out), ("//image path(" + pic + ")\r\n//image0 : width = 1;height = 1\r\n"
                                   "const unsigned char image0[] = {\r\n0x08,0xfc,\r\n};\r\n\r\n").toUtf8());
}

TEST(CliExport, UnreadablePictureIsAWarningNotAFailure)
{
    TempDir dir;
    const QString broken = dir.Write(QStringLiteral("broken.png"), NotAPicture());
    const QString out = dir.Path(QStringLiteral("out.bin"));
    const CliRun run = RunCli(Args({QStringLiteral("export-bin"), QStringLiteral("-o"), out, broken}));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("warning: cannot read")) << run.err.constData();
    EXPECT_EQ(TempDir::Read(out), QByteArray());
}

struct BadCase {
    const char* name;
    QStringList args;  // after the command; "OUT" becomes a writable path
    int exitCode;
    const char* message;
};

// gtest prints a parameter through this function, which it finds because it lies in BadCase's
// namespace. Without it a failure would show the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class CliExportErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliExportErrorTest, FailsWithAClearMessage)
{
    TempDir dir;
    QStringList args = {QStringLiteral("export-bin")};
    // The table of cases is built before a test has its TempDir, so the output path can be filled
    // in only here.
    for (const QString& a : GetParam().args)
        args << (a == QLatin1String("OUT") ? dir.Path(QStringLiteral("out.bin")) : a);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.constData();
}

// BadDepth and UnknownOption name no picture either, yet the message expected is the one about the
// option, so that fault has to be reported first.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportErrorTest,
    ::testing::Values(BadCase{"NoOutput", {QStringLiteral("a.png")}, 2, "no output file"},
                      BadCase{"BadDepth", {QStringLiteral("--depth"), QStringLiteral("8"), QStringLiteral("-o"), QStringLiteral("OUT")}, 2, "16 or 24"},
                      BadCase{"MissingValue", {QStringLiteral("-o")}, 2, "needs a value"},
                      BadCase{"UnknownOption", {QStringLiteral("--fast"), QStringLiteral("-o"), QStringLiteral("OUT")}, 2, "unknown option"},
                      BadCase{"MissingList", {QStringLiteral("--list"), QStringLiteral("/nonexistent/list.txt"), QStringLiteral("-o"), QStringLiteral("OUT")}, 1, "cannot read the list"},
                      // Opens, then fails to read: the process's own memory at address 0.
                      BadCase{"ListReadFails", {QStringLiteral("--list"), QStringLiteral("/proc/self/mem"), QStringLiteral("-o"), QStringLiteral("OUT")}, 1, "cannot read the list /proc/self/mem: "},
                      BadCase{"Unwritable", {QStringLiteral("-o"), QStringLiteral("/nonexistent/dir/out.bin")}, 1, "cannot write /nonexistent/dir/out.bin"}),
    CaseName());

struct CommandCase {
    const char* name;
    const char* command;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.command; }

class CliExportIntoAPicture : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CliExportIntoAPicture, IsRefusedAndThePictureKept)
{
    TempDir dir;
    const QString a = Save(dir, QStringLiteral("a.png"), Gradient(4, 3), "PNG");
    const QString b = Save(dir, QStringLiteral("b.bmp"), Gradient(2, 2), "BMP");
    const QByteArray bBytes = TempDir::Read(b);
    ASSERT_TRUE(QFile::link(b, dir.Path(QStringLiteral("b-link.bmp"))));
    // b is the second picture, so looking at the first input alone would miss the clash; the link
    // shows that the file counts, not the text of its path.
    for (const QString& out : {b, dir.Path(QStringLiteral("b-link.bmp"))}) {
        const CliRun run = RunCli(Args({QString::fromLatin1(GetParam().command), QStringLiteral("-o"), out, a, b}));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("one of the pictures")) << run.err.constData();
        // Unchanged bytes mean that the refusal came before the output was opened for writing,
        // which would already have truncated the picture.
        EXPECT_EQ(TempDir::Read(b), bBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CliExportIntoAPicture,
                         ::testing::Values(CommandCase{"Index", "export-index"}, CommandCase{"Binary", "export-bin"},
                                           CommandCase{"Header", "export-header"}),
                         CaseName());

}  // namespace
