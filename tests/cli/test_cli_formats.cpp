// SPDX-License-Identifier: MIT
// --format on the exports and unpack: each export writes the format's
// bytes, the index advances by its size, unpack reads it back with alpha,
// (--format's usage errors are with the other conversion options').
#include "tests/cli/cli_runner.h"
#include "tests/common/export_fixtures.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// 2 × 2, straight ARGB: FF8040 opaque, 0AC81E at alpha 7F, 0000FF and
// 123456 opaque. The PNG keeps the half-transparent pixel's colour.
QString SaveFixture(const TempDir& dir)
{
    return Save(dir, "fixture.png", Picture(2, 2, {0xFFFF8040, 0x7F0AC81E, 0xFF0000FF, 0xFF123456}), "PNG");
}

TEST(CliFormats, ExportBinWritesTheFormatsBytes)
{
    TempDir dir;
    const QString pic = SaveFixture(dir);
    const QString out = dir.Path("out.bin");
    struct Case {
        QStringList args;
        QByteArray bytes;
    };
    const Case cases[] = {
        // rgb444 word + (a>>4) << 12, low byte first: FF84, 70C1, F00F, F135.
        {{"--format", "argb4444"}, Bytes({0x84, 0xFF, 0xC1, 0x70, 0x0F, 0xF0, 0x35, 0xF1})},
        {{"--format", "argb4444", "--byte-order", "big"}, Bytes({0xFF, 0x84, 0x70, 0xC1, 0xF0, 0x0F, 0xF1, 0x35})},
        // Grey (r*19595 + g*38470 + b*7471 + 32768) >> 16.
        {{"--format", "l8"}, Bytes({0x9F, 0x7C, 0x1D, 0x2E})},
        {{"--format", "rgb332"}, Bytes({0xF1, 0x18, 0x03, 0x05})},
        // Grey 159 on, 124, 29, 46 off: rows 10 and 00, padded to a byte each.
        {{"--format", "mono"}, Bytes({0x80, 0x00})},
        {{"--format", "mono", "--dither", "none"}, Bytes({0x80, 0x00})},
        // One page: column 0 on at row 0 (bit 0), column 1 off.
        {{"--format", "mono-pages"}, Bytes({0x01, 0x00})},
        // The four colours as they first appear (B, G, R, A), then the
        // indices 00 01 / 10 11.
        {{"--format", "i2"},
         Bytes({0x40, 0x80, 0xFF, 0xFF, 0x1E, 0xC8, 0x0A, 0x7F, 0xFF, 0x00, 0x00, 0xFF, 0x56, 0x34, 0x12, 0xFF, 0x10,
                0xB0})},
        // The module's formats by either name, and the default.
        {{"--format", "rgb565"}, Bytes({0x08, 0xFC, 0x43, 0x0E, 0x1F, 0x00, 0xAA, 0x11})},
        {{"--depth", "16", "--format", "rgb565"}, Bytes({0x08, 0xFC, 0x43, 0x0E, 0x1F, 0x00, 0xAA, 0x11})},
        {{}, Bytes({0x08, 0xFC, 0x43, 0x0E, 0x1F, 0x00, 0xAA, 0x11})},
        {{"--format=rgb888", "--depth", "24"},
         Bytes({0xFF, 0x80, 0x40, 0x0A, 0xC8, 0x1E, 0x00, 0x00, 0xFF, 0x12, 0x34, 0x56})},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(QStringList{"export-bin", "-o", out, pic} + c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(TempDir::Read(out), c.bytes) << c.args.join(' ').toStdString();
    }
}

// Formats of whole bytes column by column, as the module's; the formats of
// bits their raw bytes: the palette on a line of its own, then one line a
// stored row.
TEST(CliFormats, ExportHeaderWritesEachFormatsBytes)
{
    TempDir dir;
    const QString pic = SaveFixture(dir);
    const QString out = dir.Path("out.h");
    const struct {
        const char* format;
        const char* array;
    } cases[] = {
        // Column 0: alpha FF, FF; column 1: 7F, FF.
        {"a8", "[] = {\r\n0xff,0xff,\r\n0x7f,0xff,\r\n};"},
        {"i2", "[] = {\r\n0x40,0x80,0xff,0xff,0x1e,0xc8,0x0a,0x7f,0xff,0x00,0x00,0xff,"
               "0x56,0x34,0x12,0xff,\r\n0x10,\r\n0xb0,\r\n};"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli({"export-header", "--format", c.format, "-o", out, pic});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(TempDir::Read(out).contains(c.array)) << c.format << TempDir::Read(out).constData();
    }
}

TEST(CliFormats, IndexOffsetsAdvanceByTheFormatsSize)
{
    TempDir dir;
    const QString pic = SaveFixture(dir);
    const QString out = dir.Path("index.xml");
    // Each picture's palette counts: i2 16 + 2 bytes, i8 1024 + 4; mono a
    // byte a row, mono-pages a byte a column of the one page.
    for (const auto& [format, second] :
         {std::pair{"argb8888", "0X00000010"}, std::pair{"rgb332", "0X00000004"}, std::pair{"argb8565", "0X0000000C"},
          std::pair{"mono", "0X00000002"}, std::pair{"mono-pages", "0X00000002"}, std::pair{"i2", "0X00000012"},
          std::pair{"i8", "0X00000404"}}) {
        const CliRun run = RunCli({"export-index", "--format", format, "-o", out, pic, pic});
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(TempDir::Read(out).contains(QByteArray("ID=\"1\" RelativePath=\"fixture.png\" Width=\"2\" Height=\"2\" "
                                                           "OffsetAddress=\"") +
                                                second + "\""))
            << format << TempDir::Read(out).constData();
    }
}

TEST(CliFormats, ByteOrderIsRefusedWithTheFormatsOfBits)
{
    TempDir dir;
    const QString pic = SaveFixture(dir);
    for (const char* format : {"mono", "mono-pages", "i1", "i8"}) {
        const CliRun run = RunCli({"export-bin", "--format", format, "--byte-order", "big", "-o", dir.Path("out.bin"), pic});
        EXPECT_NE(run.exitCode, 0) << format;
        EXPECT_TRUE(run.err.contains(QByteArray("--byte-order is for formats of 2- and 4-byte words only, not with "
                                                "--format ") +
                                     format))
            << run.err.constData();
        EXPECT_FALSE(QFile::exists(dir.Path("out.bin")));
    }
}

TEST(CliFormats, UnpackReadsTheFormatsOfBitsBack)
{
    TempDir dir;
    const QString pic = SaveFixture(dir);
    struct Case {
        const char* format;
        QRgb pixels[4];
    };
    const Case cases[] = {
        // Grey 159 on, the others off.
        {"mono", {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000}},
        {"mono-pages", {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000}},
        // Four colours fit: each as it was, alpha too.
        {"i2", {0xFFFF8040, 0x7F0AC81E, 0xFF0000FF, 0xFF123456}},
        {"i8", {0xFFFF8040, 0x7F0AC81E, 0xFF0000FF, 0xFF123456}},
        // Two entries: the opaque pixels' mean 5B3C87 and the transparent one.
        {"i1", {0xFF5B3C87, 0x00000000, 0xFF5B3C87, 0xFF5B3C87}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const QStringList format{"--format", c.format};
        // Twice, so that the second picture lies past the first one's palette.
        ASSERT_EQ(RunCli(QStringList{"export-bin", "-o", dir.Path("out.bin"), pic, pic} + format).exitCode, 0);
        ASSERT_EQ(RunCli(QStringList{"export-index", "-o", dir.Path("index.xml"), pic, pic} + format).exitCode, 0);
        const CliRun run = RunCli(QStringList{"unpack", "--index", dir.Path("index.xml"), "-o", dir.Path("png"),
                                              dir.Path("out.bin")} +
                                  format);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        for (const char* name : {"png/0.png", "png/1.png"}) {
            const QImage image = QImage(dir.Path(name)).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(image.size(), QSize(2, 2)) << name;
            EXPECT_EQ(image.pixel(0, 0), c.pixels[0]) << name;
            EXPECT_EQ(image.pixel(1, 0), c.pixels[1]) << name;
            EXPECT_EQ(image.pixel(0, 1), c.pixels[2]) << name;
            EXPECT_EQ(image.pixel(1, 1), c.pixels[3]) << name;
        }
    }
}

TEST(CliFormats, UnpackReadsTheFormatBackWithItsAlpha)
{
    TempDir dir;
    const QString pic = SaveFixture(dir);
    for (const char* order : {"little", "big"}) {
        const QStringList format{"--format", "argb8565", "--byte-order", order};
        ASSERT_EQ(RunCli(QStringList{"export-bin", "-o", dir.Path("out.bin"), pic} + format).exitCode, 0);
        ASSERT_EQ(RunCli({"export-index", "--format", "argb8565", "-o", dir.Path("index.xml"), pic}).exitCode, 0);
        const CliRun run = RunCli(QStringList{"unpack", "--index", dir.Path("index.xml"), "-o", dir.Path("png"),
                                              dir.Path("out.bin")} +
                                  format);
        ASSERT_EQ(run.exitCode, 0) << run.err.constData();
        const QImage image(dir.Path("png/0.png"));
        ASSERT_EQ(image.size(), QSize(2, 2));
        EXPECT_TRUE(image.hasAlphaChannel());
        // rgb565 levels by bit replication, alpha as written:
        //   FC08 -> FF 82 42;  0E43 -> 08 CB 18 at 7F;  001F -> 00 00 FF;  11AA -> 10 34 52.
        EXPECT_EQ(image.pixel(0, 0), 0xFFFF8242u) << order;
        EXPECT_EQ(image.pixel(1, 0), 0x7F08CB18u) << order;
        EXPECT_EQ(image.pixel(0, 1), 0xFF0000FFu) << order;
        EXPECT_EQ(image.pixel(1, 1), 0xFF103452u) << order;
    }
}

}  // namespace
