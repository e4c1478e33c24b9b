// SPDX-License-Identifier: MIT
// export (the raw pictures, the header and the index in one go) against the
// three single exports, and export-header's firmware options on the command
// line.
#include "tests/cli/cli_runner.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// Checks that one export run writes the same bytes as export-bin, export-header and export-index
// run singly, and that wrong command lines stop before a file is made. An OptionSet sorts its
// options by the commands that get them: export takes all three groups at once, the index alone
// only the first. The comparing test makes the pictures, runs export, then repeats the work singly
// in a subfolder and compares. The usage tests add a picture to a wrong command line and expect
// exit code 2; the last test reads a firmware header's text.
struct OptionSet {
    const char* name;
    // --rotate and --mirror belong here too, since the index has to follow a turn: 90 degrees
    // swaps a picture's width and height.
    QStringList format;         // --depth or --format, for every command
    // Dithering, background and byte order change the value of pixels but not their number or
    // size, so the index does not depend on them.
    QStringList conversion;     // for the raw pictures and the header
    QStringList headerOptions;  // for the header only
};

void PrintTo(const OptionSet& c, std::ostream* os) { *os << c.name; }

class CliExportAll : public ::testing::TestWithParam<OptionSet> {};

// The pictures: one small, one larger than the raw export's scratch (so
// written in bands), one that cannot be read, and the first again.
QStringList Pictures(const TempDir& dir)
{
    const QString small = Save(dir, QStringLiteral("small.png"), Gradient(7, 5, 1), "PNG");
    const QString large = Save(dir, QStringLiteral("large.bmp"), Gradient(1900, 1900, 2), "BMP");
    const QString broken = dir.Write(QStringLiteral("broken.png"), NotAPicture());
    // small.png has 35 pixels and large.bmp 3,610,000, which at two bytes each is 70 and 7,220,000
    // bytes. The second small.png then starts at offset 7,220,070, as the broken picture adds
    // nothing.
    return {small, large, broken, small};
}

TEST_P(CliExportAll, WritesWhatTheSingleExportsWrite)
{
    const OptionSet& c = GetParam();
    TempDir dir;
    const QStringList pictures = Pictures(dir);
    const QString bin = dir.Path(QStringLiteral("all.bin"));
    const QString header = dir.Path(QStringLiteral("all.h"));
    const QString index = dir.Path(QStringLiteral("all.xml"));
    const CliRun all = RunCli(QStringList{QStringLiteral("export"), QStringLiteral("--bin"), bin, QStringLiteral("--header"),
                                          header, QStringLiteral("--index"), index} +
                              c.format + c.conversion + c.headerOptions + pictures);
    ASSERT_EQ(all.exitCode, 0) << all.err.constData();
    EXPECT_TRUE(all.err.contains("warning: cannot read " + pictures.at(2).toUtf8())) << all.err.constData();

    // Pairs a command with the file export wrote for it and the options that apply: headerOptions
    // go to export-header alone, and export-index gets no conversion.
    const struct {
        const char* command;
        QString written;
        QStringList options;
    } singles[] = {{"export-bin", bin, c.format + c.conversion},
                   {"export-header", header, c.format + c.conversion + c.headerOptions},
                   {"export-index", index, c.format}};
    // In a folder of their own under the same names (the firmware header's
    // guard and table come from its name).
    QDir().mkpath(dir.Path(QStringLiteral("single")));
    for (const auto& single : singles) {
        const QString out = dir.Path(QStringLiteral("single/") + QFileInfo(single.written).fileName());
        const CliRun run = RunCli(QStringList{QString::fromLatin1(single.command), QStringLiteral("-o"), out} +
                                  single.options + pictures);
        ASSERT_EQ(run.exitCode, 0) << single.command << run.err.constData();
        const QByteArray expected = TempDir::Read(out);
        // Two files that both came out empty would compare equal, so the reference must hold
        // something.
        EXPECT_FALSE(expected.isEmpty()) << single.command;
        EXPECT_TRUE(TempDir::Read(single.written) == expected) << single.command;
    }
}

// Defaults passes no options and so compares what both ways choose by themselves. FirmwareWords
// gives the header --type, --section and --align, which export-bin is not given in its single run.
// The last two sets carry their turn in the format group, so that it reaches the index as well as
// the pixels.
INSTANTIATE_TEST_SUITE_P(
    Options, CliExportAll,
    ::testing::Values(OptionSet{"Defaults", {}, {}, {}},
                      OptionSet{"Rgb888Diffusion", {QStringLiteral("--depth"), QStringLiteral("24")},
                                {QStringLiteral("--dither"), QStringLiteral("diffusion")}, {}},
                      OptionSet{"Argb4444BigEndianOnBlack", {QStringLiteral("--format"), QStringLiteral("argb4444")},
                                {QStringLiteral("--byte-order"), QStringLiteral("big"), QStringLiteral("--background"),
                                 QStringLiteral("000000")},
                                {QStringLiteral("--style"), QStringLiteral("firmware")}},
                      OptionSet{"FirmwareWords", {QStringLiteral("--format"), QStringLiteral("rgb565")},
                                {QStringLiteral("--dither"), QStringLiteral("ordered")},
                                {QStringLiteral("--style"), QStringLiteral("firmware"), QStringLiteral("--type"),
                                 QStringLiteral("uint16_t"), QStringLiteral("--section"), QStringLiteral(".ext"),
                                 QStringLiteral("--align"), QStringLiteral("32")}},
                      // Palettes and turns: the index follows the turn, every file the palette's bytes.
                      OptionSet{"I4TurnedFirmware",
                                {QStringLiteral("--format"), QStringLiteral("i4"), QStringLiteral("--rotate"),
                                 QStringLiteral("90")},
                                {},
                                {QStringLiteral("--style"), QStringLiteral("firmware")}},
                      OptionSet{"MonoPagesMirroredDiffused",
                                {QStringLiteral("--format"), QStringLiteral("mono-pages"), QStringLiteral("--mirror"),
                                 QStringLiteral("vertical")},
                                {QStringLiteral("--dither"), QStringLiteral("diffusion")},
                                {}}),
    CaseName());

TEST(CliExportAll, WritesOnlyTheFilesGiven)
{
    TempDir dir;
    const QString pic = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QString index = dir.Path(QStringLiteral("out.xml"));
    const CliRun run = RunCli({QStringLiteral("export"), QStringLiteral("--index"), index, pic});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(TempDir::Read(index),
              QByteArray("<Images BaseAddress=\"0X00B00000\">\r\n"
                         "<Image ID=\"0\" RelativePath=\"two.png\" Width=\"2\" Height=\"1\" OffsetAddress=\"0X00000000\"/>\r\n"
                         "</Images>"));
    EXPECT_FALSE(QFile::exists(dir.Path(QStringLiteral("out.bin"))));
    const QString bin = dir.Path(QStringLiteral("out.bin"));
    EXPECT_EQ(RunCli({QStringLiteral("export"), QStringLiteral("--bin"), bin, pic}).exitCode, 0);
    EXPECT_EQ(TempDir::Read(bin), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
}

// An output that is one of the pictures: refused before any file is made,
// so the other files given stay as they were.
TEST(CliExportAll, RefusalLeavesEveryFileAsItWas)
{
    TempDir dir;
    const QString pic = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QByteArray picture = TempDir::Read(pic);
    const QString bin = dir.Write(QStringLiteral("out.bin"), "old");
    // --bin is a valid output; only --index names the picture. Writing the files in turn could
    // replace out.bin before the clash is noticed, so the outputs must be checked together
    // beforehand.
    const CliRun run = RunCli({QStringLiteral("export"), QStringLiteral("--bin"), bin, QStringLiteral("--index"), pic, pic});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("one of the pictures")) << run.err.constData();
    EXPECT_EQ(TempDir::Read(bin), QByteArray("old"));
    EXPECT_EQ(TempDir::Read(pic), picture);
}

// Shares its name with a struct of other members in test_cli_export.cpp. The unnamed namespaces
// keep the two apart; in a common namespace they would break the one-definition rule.
struct BadCase {
    const char* name;
    const char* command;
    QStringList args;  // "OUT" and "OUT2" become writable paths
    const char* message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class CliExportAllUsage : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliExportAllUsage, IsAUsageError)
{
    TempDir dir;
    const QString pic = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    QStringList args = {QString::fromLatin1(GetParam().command)};
    // Only an argument that is exactly OUT or OUT2 becomes a path. --bin=OUT would go through as
    // it stands, so the table gives option and path as separate arguments.
    for (const QString& a : GetParam().args)
        args << (a == QLatin1String("OUT") ? dir.Path(QStringLiteral("out"))
                 : a == QLatin1String("OUT2") ? dir.Path(QStringLiteral("out2"))
                                              : a);
    const CliRun run = RunCli(args << pic);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.constData();
    // A usage error has to be found before the output is opened; even an empty file left there
    // would fail this.
    EXPECT_FALSE(QFile::exists(dir.Path(QStringLiteral("out"))));
}

const QString kOut = QStringLiteral("OUT");
const QString kFirmware = QStringLiteral("--style=firmware");

// WordsOfRgb888 and LongWordsOfRgb565 fail on size: three bytes do not fill 16-bit words, nor two
// bytes a 32-bit one. WordsWithByteOrder fails because a word is written as a number, leaving no
// bytes to order. SectionBreakingOut holds a quote and brackets that would end the section's
// string and add code to the header. "--section=" gives an empty value, not a missing one, and is
// refused too. Of the alignments, 12 is 8 + 4 and 4k is no number; both get the same message as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliExportAllUsage,
    ::testing::Values(
        BadCase{"NoFile", "export", {}, "no file to write given"},
        BadCase{"SameFileTwice", "export", {QStringLiteral("--bin"), kOut, QStringLiteral("--index"), kOut}, "name the same file"},
        BadCase{"HeaderOptionWithoutHeader", "export", {QStringLiteral("--bin"), kOut, kFirmware}, "need --header"},
        BadCase{"OutputOption", "export", {QStringLiteral("-o"), kOut}, "unknown option"},
        BadCase{"BadStyle", "export-header", {QStringLiteral("-o"), kOut, QStringLiteral("--style"), QStringLiteral("fancy")}, "plain or firmware"},
        BadCase{"TypeWithPlainStyle", "export-header", {QStringLiteral("-o"), kOut, QStringLiteral("--type"), QStringLiteral("uint16_t")}, "for --style firmware only"},
        BadCase{"BadType", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--type"), QStringLiteral("int")}, "--type takes"},
        BadCase{"WordsOfRgb888", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--depth"), QStringLiteral("24"), QStringLiteral("--type"), QStringLiteral("uint16_t")}, "not rgb888"},
        BadCase{"LongWordsOfRgb565", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--type"), QStringLiteral("uint32_t")}, "(argb8888), not rgb565"},
        BadCase{"WordsWithByteOrder", "export", {QStringLiteral("--header"), kOut, kFirmware, QStringLiteral("--type"), QStringLiteral("uint16_t"), QStringLiteral("--byte-order"), QStringLiteral("little")}, "--byte-order does not go with --type uint16_t"},
        BadCase{"SectionBreakingOut", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--section"), QStringLiteral(".x\"))) int y; //")}, "--section takes"},
        BadCase{"EmptySection", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--section=")}, "--section takes"},
        BadCase{"AlignNotAPowerOfTwo", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--align"), QStringLiteral("12")}, "power of two"},
        BadCase{"AlignZero", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--align"), QStringLiteral("0")}, "power of two"},
        BadCase{"AlignNotANumber", "export-header", {QStringLiteral("-o"), kOut, kFirmware, QStringLiteral("--align"), QStringLiteral("4k")}, "power of two"}),
    CaseName());

TEST(CliExportHeader, FirmwareStyleNamesTheFileWithoutItsFolders)
{
    TempDir dir;
    // The space and the capitals test how names are made: the file name becomes TWO_DOTS in the
    // macro and two_dots for the array.
    const QString pic = Save(dir, QStringLiteral("Two Dots.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QString out = dir.Path(QStringLiteral("art.h"));
    const CliRun run = RunCli({QStringLiteral("export-header"), QStringLiteral("--style"), QStringLiteral("firmware"),
                               QStringLiteral("--type"), QStringLiteral("uint16_t"), QStringLiteral("-o"), out, pic});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QByteArray text = TempDir::Read(out);
    EXPECT_TRUE(text.contains("/* picture 0: Two Dots.png, 2 x 1 */\r\n#define TWO_DOTS_WIDTH 2\r\n")) << text.constData();
    // 0xfc08 is the orange that export-bin writes as the bytes 08 FC. Here a pixel is one number,
    // and the compiler that builds the header settles the byte order.
    EXPECT_TRUE(text.contains("const uint16_t two_dots[] = {\r\n    0xfc08, 0xffff,\r\n};")) << text.constData();
    EXPECT_TRUE(text.contains("#ifndef ART_H\r\n")) << text.constData();
    // The folder's path must not appear anywhere in the firmware header, whereas the plain style
    // prints the picture's full path in a comment.
    EXPECT_FALSE(text.contains(dir.Path(QString()).toUtf8()));
}

}  // namespace
