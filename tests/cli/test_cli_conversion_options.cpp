// SPDX-License-Identifier: MIT
// The conversion options of the picture commands on the command line: bad
// values are usage errors, the defaults given by name change nothing, each
// option reaches the bytes written.
#include "tests/cli/cli_runner.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace export_fixtures;

namespace {

// One command line that must be refused. The command's name has to come first in `args`, because
// the test looks for the usage text of that command. `message` is searched for anywhere in stderr,
// so a case may give just the part that matters to it.
struct OptionCase {
    const char* name;
    QStringList args;  // "OUT" becomes a writable path, "PIC" a picture
    const char* message;
};

// Lets GoogleTest show a failed case by its name and not as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class CliConversionOptionError : public ::testing::TestWithParam<OptionCase> {};

// A refusal has four marks: exit code 2, the message, the usage line of the command in question,
// and no output file. The last shows that the options are checked before anything is written.
TEST_P(CliConversionOptionError, IsAUsageError)
{
    TempDir dir;
    // A picture that can be read, so that the option is what is wrong with the export commands.
    const QString pic = Save(dir, "one.png", Picture(1, 1, {kOrange}), "PNG");
    QStringList args;
    // Only whole arguments are replaced; "OUT" inside a longer one would stay.
    for (const QString& a : GetParam().args)
        args << (a == "OUT" ? dir.Path("out") : a == "PIC" ? pic : a);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().message)) << run.err.constData();
    EXPECT_TRUE(run.err.contains("Usage: lumiq-cli " + args.first().toUtf8())) << run.err.constData();
    EXPECT_FALSE(QFile::exists(dir.Path("out")));
}

// Values are matched exactly, so Ordered, BIG and RGB565 are refused although their lower-case
// forms are valid. The download cases run without the simulated module and still expect 2, so the
// options must be judged before a module is looked for. In the unpack cases the picture stands in
// for both the index and the binary; it is neither, but the usage error has to come before it is
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliConversionOptionError,
    ::testing::Values(
        OptionCase{"BinDither", {"export-bin", "--dither", "fast", "-o", "OUT", "PIC"},
                   "--dither is none, diffusion or ordered, not fast"},
        OptionCase{"HeaderDitherCase", {"export-header", "--dither=Ordered", "-o", "OUT", "PIC"}, "not Ordered"},
        OptionCase{"DownloadDither", {"download-pictures", "--depth", "16", "--dither", "", "PIC"},
                   "--dither is none, diffusion or ordered, not"},
        OptionCase{"BinBackgroundShort", {"export-bin", "--background", "FFF", "-o", "OUT", "PIC"},
                   "--background is a colour as six hex digits RRGGBB, not FFF"},
        OptionCase{"HeaderBackgroundHash", {"export-header", "--background", "#FFFFFF", "-o", "OUT", "PIC"},
                   "not #FFFFFF"},
        OptionCase{"DownloadBackgroundNotHex", {"download-pictures", "--depth", "16", "--background", "12345G", "PIC"},
                   "not 12345G"},
        OptionCase{"BinByteOrder", {"export-bin", "--byte-order", "middle", "-o", "OUT", "PIC"},
                   "--byte-order is little or big, not middle"},
        OptionCase{"HeaderByteOrderCase", {"export-header", "--byte-order", "BIG", "-o", "OUT", "PIC"}, "not BIG"},
        // The module takes little-endian pixels only.
        OptionCase{"DownloadByteOrder", {"download-pictures", "--depth", "16", "--byte-order", "big", "PIC"},
                   "unknown option --byte-order"},
        OptionCase{"BinRotateNotAQuarter", {"export-bin", "--rotate", "45", "-o", "OUT", "PIC"},
                   "--rotate is 0, 90, 180 or 270, not 45"},
        OptionCase{"IndexMirrorDiagonal", {"export-index", "--mirror", "diagonal", "-o", "OUT", "PIC"},
                   "--mirror is none, horizontal or vertical, not diagonal"},
        // A flag takes no value.
        OptionCase{"DownloadAutoOrientValue", {"download-pictures", "--depth", "16", "--auto-orient=on", "PIC"},
                   "unknown option --auto-orient=on"},
        // The index lists sizes, which the colour options do not change.
        OptionCase{"IndexDither", {"export-index", "--dither", "ordered", "-o", "OUT", "PIC"}, "unknown option --dither"},
        OptionCase{"IndexBackground", {"export-index", "--background", "000000", "-o", "OUT", "PIC"},
                   "unknown option --background"},
        OptionCase{"MissingValue", {"export-bin", "-o", "OUT", "PIC", "--dither"}, "--dither needs a value"},
        // --format: a name of the table, agreeing with --depth, with words for --byte-order.
        OptionCase{"DepthAndFormatDiffer", {"export-bin", "--depth", "16", "--format", "rgb888", "-o", "OUT", "PIC"},
                   "--depth 16 and --format rgb888 name different formats"},
        OptionCase{"FormatBeforeDepth", {"export-index", "--format", "bgr565", "--depth", "16", "-o", "OUT", "PIC"},
                   "--depth 16 and --format bgr565 name different formats"},
        OptionCase{"UnknownFormat", {"export-header", "--format", "rgb999", "-o", "OUT", "PIC"},
                   "--format is rgb565, rgb888, bgr565, bgr888, rgb666, rgb555, rgb444, rgb332, argb1555, argb4444, "
                   "argb8565, argb8888, l8, a8, mono, mono-pages, i1, i2, i4 or i8, not rgb999"},
        OptionCase{"UpperCaseFormat", {"export-bin", "--format", "RGB565", "-o", "OUT", "PIC"}, "not RGB565"},
        OptionCase{"ByteOrderWithSingleBytes", {"export-bin", "--format", "l8", "--byte-order", "big", "-o", "OUT", "PIC"},
                   "--byte-order is for formats of 2- and 4-byte words only, not with --format l8"},
        OptionCase{"ByteOrderWithThreeBytes",
                   {"export-header", "--format", "rgb666", "--byte-order", "little", "-o", "OUT", "PIC"},
                   "not with --format rgb666"},
        // The module takes its own two formats only.
        OptionCase{"DownloadFormat", {"download-pictures", "--format", "rgb565", "PIC"}, "unknown option --format"},
        OptionCase{"UnpackWithoutFormat", {"unpack", "--index", "PIC", "-o", "OUT", "PIC"},
                   "--depth is required, or --format"},
        OptionCase{"UnpackDepthAndFormatDiffer",
                   {"unpack", "--depth", "24", "--format", "argb8888", "--index", "PIC", "-o", "OUT", "PIC"},
                   "--depth 24 and --format argb8888 name different formats"}),
    CaseName());

TEST(CliConversionOptions, TheDefaultsByNameChangeNoByte)
{
    TempDir dir;
    const QString pic = Save(dir, "two.png", Picture(2, 1, {kOrange, kWhite}), "PNG");
    const QString out = dir.Path("out.bin");
    const CliRun run = RunCli({"export-bin", "--dither", "none", "--byte-order", "little", "-o", out, pic});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Orange is 0xFC08, low byte first 08 FC; white is FF FF.
    EXPECT_EQ(TempDir::Read(out), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
    const QString header = dir.Path("out.h");
    // The same defaults again, now joined with "=", so both ways of giving a value are covered.
    const CliRun headerRun = RunCli({"export-header", "--dither=none", "--byte-order=little", "-o", header, pic});
    EXPECT_EQ(headerRun.exitCode, 0) << headerRun.err.constData();
    const QString plain = dir.Path("plain.h");
    ASSERT_EQ(RunCli({"export-header", "-o", plain, pic}).exitCode, 0);
    // The two headers have different file names and must still be equal byte for byte, so the name
    // of the output may not appear in the text.
    EXPECT_EQ(TempDir::Read(header), TempDir::Read(plain));
    // A line holds one column of the picture, here a single pixel of two bytes, and ends in CR LF.
    EXPECT_TRUE(TempDir::Read(header).contains("0x08,0xfc,\r\n0xff,0xff,\r\n")) << TempDir::Read(header).constData();
}

// The bytes a C header's arrays list, in order.
QByteArray ArrayBytes(const QByteArray& text)
{
    // Collects the two digits after each "0x" and goes on behind them: "0x08,0xfc," gives 08 and
    // FC. It does not parse C, so a "0x" elsewhere in the header, in a comment for example, would
    // be counted as a byte too.
    QByteArray out;
    for (qsizetype at = text.indexOf("0x"); at >= 0; at = text.indexOf("0x", at + 4))
        out.append(static_cast<char>(text.mid(at + 2, 2).toInt(nullptr, 16)));
    return out;
}

// What export-bin and export-header write for `pictures` with `options`.
struct Written {
    // Copies of the files' content, so they stay valid when the next Export overwrites the files.
    QByteArray bin, header;
};

// Runs both commands with the same options, so that a test can compare the two outputs. The files
// have fixed names in `dir` and are overwritten by each call. A failed run is reported with EXPECT
// and the function goes on, since ASSERT cannot be used in a function that returns a value.
Written Export(const TempDir& dir, const QStringList& options, const QStringList& pictures)
{
    Written w;
    const QString bin = dir.Path("o.bin"), header = dir.Path("o.h");
    const CliRun binRun = RunCli(QStringList{"export-bin", "-o", bin} + options + pictures);
    EXPECT_EQ(binRun.exitCode, 0) << binRun.err.constData();
    const CliRun headerRun = RunCli(QStringList{"export-header", "-o", header} + options + pictures);
    EXPECT_EQ(headerRun.exitCode, 0) << headerRun.err.constData();
    w.bin = TempDir::Read(bin);
    w.header = TempDir::Read(header);
    return w;
}

TEST(CliConversionOptions, BigByteOrderWritesTheHighByteFirst)
{
    TempDir dir;
    const QString pic = Save(dir, "two.png", Picture(2, 1, {kOrange, kWhite}), "PNG");
    const Written big = Export(dir, {"--byte-order", "big"}, {pic});
    // Orange 0xFC08 now starts with FC. White reads the same both ways, so the first pixel is the
    // one that shows the order.
    EXPECT_EQ(big.bin, Bytes({0xFC, 0x08, 0xFF, 0xFF}));
    // The braces are part of the text searched for, so the array must hold these four bytes and no
    // others.
    EXPECT_TRUE(big.header.contains("{\r\n0xfc,0x08,\r\n0xff,0xff,\r\n};")) << big.header.constData();
    // 24-bit pixels have no byte order to choose: asking for one is a usage
    // error, and nothing is written.
    const QString out = dir.Path("24.bin");
    EXPECT_EQ(RunCli({"export-bin", "--depth", "24", "--byte-order", "big", "-o", out, pic}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(CliConversionOptions, BackgroundShowsThroughAHalfTransparentPixel)
{
    TempDir dir;
    // Red at alpha 0x80 on blue: r 128 -> r5 16, g 1 -> g6 0, b 127 -> b5 15: 0x800F.
    const QString pic = Save(dir, "half.png", Picture(1, 1, {0x80FF0100}), "PNG");
    // 0x800F is r5 16 shifted by 11 plus b5 15; low byte first it is written as 0F 80.
    const Written onBlue = Export(dir, {"--background", "0000ff"}, {pic});
    EXPECT_EQ(onBlue.bin, Bytes({0x0F, 0x80}));
    EXPECT_TRUE(onBlue.header.contains("{\r\n0x0f,0x80,\r\n};")) << onBlue.header.constData();
    // 24 bits keep what 16 bits drop: r 128, g 1 and b 127 come out whole as 80 01 7F. The colour
    // is in capitals here and in small letters above, and both must be accepted.
    EXPECT_EQ(Export(dir, {"--depth", "24", "--background", "0000FF"}, {pic}).bin, Bytes({0x80, 0x01, 0x7F}));
    // Without a background the stored colour: 0xF800.
    EXPECT_EQ(Export(dir, {}, {pic}).bin, Bytes({0x00, 0xF8}));
}

TEST(CliConversionOptions, DitheringReachesTheBinaryAndTheHeaderAlike)
{
    TempDir dir;
    // One row, so that the header's columns are the pixels in the binary's order.
    std::vector<QRgb> row;
    // A slow ramp that stays within 0 to 255: red 3 to 198, green 100 to 139, blue 250 to 133.
    // Many of the values lie between the levels of 5 and 6 bits, which is what gives dithering
    // something to spread.
    for (int x = 0; x < 40; ++x)
        row.push_back(qRgb(3 + x * 5, 100 + x, 250 - x * 3));
    const QString pic = Save(dir, "row.png", Picture(40, 1, row), "PNG");
    // The undithered bytes, to compare with below: an option that was accepted but ignored would
    // give exactly these.
    const QByteArray plain = Export(dir, {}, {pic}).bin;
    for (const char* rule : {"diffusion", "ordered"}) {
        SCOPED_TRACE(rule);
        const Written dithered = Export(dir, {"--dither", rule}, {pic});
        // 40 pixels of two bytes; dithering must not change the size.
        EXPECT_EQ(dithered.bin.size(), 80);
        EXPECT_NE(dithered.bin, plain);
        EXPECT_EQ(ArrayBytes(dithered.header), dithered.bin);
        const Written swapped = Export(dir, {"--dither", rule, "--byte-order", "big"}, {pic});
        // Big-endian output must be the dithered pixels with the two bytes of each swapped,
        // nothing else. The byte order thus comes after the dithering and has no influence on it.
        QByteArray expected = dithered.bin;
        for (qsizetype i = 0; i < expected.size(); i += 2)
            std::swap(expected[i], expected[i + 1]);
        EXPECT_EQ(swapped.bin, expected);
        EXPECT_EQ(ArrayBytes(swapped.header), expected);
    }
}

}  // namespace
