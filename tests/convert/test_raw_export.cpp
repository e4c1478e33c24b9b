// SPDX-License-Identifier: MIT
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"
#include "tests/common/case_name.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace conversion_fixtures;
using namespace export_fixtures;

namespace {

// Compares the raw binary that the export leaves on disk with bytes worked out separately. Tests
// save pictures into a temporary folder, run WriteRawBinary, directly or through Export and
// ExportWith, and read the file back. The expected bytes are literals, or come from Raw, which
// encodes a picture straight into memory, or from WithRules where dithering, background or byte
// order is set. Pictures follow each other without a gap, and an unreadable one adds no bytes and
// does not fail the export.
QByteArray Raw(const QImage& image, PixelFormat depth)
{
    // EncodeImage gets a bare pointer and no length, so the array must have its full converted
    // size beforehand.
    QByteArray bytes(static_cast<qsizetype>(ConvertedSize(image.width(), image.height(), depth)), '\0');
    EncodeImage(image, depth, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
}

// A failure is recorded with EXPECT, since gtest's ASSERT macros cannot be used in a function that
// returns a value; the file is read back either way.
QByteArray Export(const QStringList& paths, PixelFormat depth, const TempDir& dir, ExportResult* resultOut = nullptr)
{
    const QString out = dir.Path(QStringLiteral("out.bin"));
    const ExportResult result = WriteRawBinary(paths, depth, out);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    if (resultOut)
        *resultOut = result;
    return TempDir::Read(out);
}

TEST(WriteRawBinary, EmptyListEmptiesTheFile)
{
    TempDir dir;
    // The old bytes show that an empty list truncates an existing file instead of leaving it
    // untouched.
    dir.Write(QStringLiteral("out.bin"), "old contents");
    EXPECT_EQ(Export({}, PixelFormat::Rgb565, dir), QByteArray());
}

TEST(WriteRawBinary, TwoByOneAtSixteenBits)
{
    TempDir dir;
    const QString path = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    // Orange is FF 80 40. Its top 5, 6 and 5 bits are 31, 32 and 8, and 31 << 11 | 32 << 5 | 8 =
    // 0xFC08, stored low byte first.
    EXPECT_EQ(Export({path}, PixelFormat::Rgb565, dir), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
    EXPECT_EQ(Export({path}, PixelFormat::Rgb888, dir), Bytes({0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF}));
    // A depth box with no selection (-1) is taken as 16 bits, never as one byte per pixel.
    EXPECT_EQ(Export({path}, PixelFormatAt(-1), dir), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
}

TEST(WriteRawBinary, PicturesLieBackToBackAtTheirIndexOffsets)
{
    TempDir dir;
    const QImage a = Gradient(100, 50, 1), b = Gradient(20, 10, 2);
    const QStringList paths = {Save(dir, QStringLiteral("a.bmp"), a, "BMP"),
                               dir.Write(QStringLiteral("broken.png"), NotAPicture()),
                               Save(dir, QStringLiteral("b.png"), b, "PNG")};
    ExportResult result;
    const QByteArray raw = Export(paths, PixelFormat::Rgb565, dir, &result);
    // 100 × 50 × 2 = 10,000 bytes for the first picture and 20 × 10 × 2 = 400 for the second. The
    // slices below depend on this split.
    ASSERT_EQ(raw.size(), 10400);
    EXPECT_EQ(raw.left(10000), Raw(a, PixelFormat::Rgb565));
    EXPECT_EQ(raw.mid(10000), Raw(b, PixelFormat::Rgb565));
    // Unreadable pictures are reported by their position in the path list, counted from 0.
    EXPECT_EQ(result.unreadable, std::vector<int>{1});

    ASSERT_TRUE(WritePictureIndex(paths, PixelFormat::Rgb565, dir.Path(QStringLiteral("i.xml"))).ok);
    // 0x2710 is 10,000, the place where the second picture starts in the binary, so the index must
    // skip the broken file just as the export does.
    EXPECT_TRUE(TempDir::Read(dir.Path(QStringLiteral("i.xml"))).contains("Width=\"20\" Height=\"10\" OffsetAddress=\"0X00002710\""));
}

TEST(WriteRawBinary, ManyPicturesAreWrittenInListOrder)
{
    TempDir dir;
    QStringList paths;
    QByteArray expected;
    for (int i = 0; i < 40; ++i) {
        // Widths run from 3 to 7 and heights from 2 to 4, so rows padded to a multiple of four
        // bytes would show up as extra bytes.
        const QImage picture = Gradient(3 + i % 5, 2 + i % 3, i);
        paths << Save(dir, QStringLiteral("p%1.png").arg(i), picture, "PNG");
        expected += Raw(picture, PixelFormat::Rgb888);
    }
    EXPECT_EQ(Export(paths, PixelFormat::Rgb888, dir), expected);
}

TEST(WriteRawBinary, PictureLargerThanTheScratchBufferIsWrittenWhole)
{
    // 2000 × 2000 at 24 bits is 12,000,000 bytes, more than one buffer holds.
    TempDir dir;
    const QImage big = Gradient(2000, 2000, 9);
    const QImage small = Gradient(3, 3, 4);
    // Small pictures on both sides of the big one show that switching between picture sizes
    // neither loses nor reorders bytes.
    const QStringList paths = {Save(dir, QStringLiteral("small.bmp"), small, "BMP"),
                               Save(dir, QStringLiteral("big.bmp"), big, "BMP"),
                               Save(dir, QStringLiteral("small2.bmp"), small, "BMP")};
    const QByteArray raw = Export(paths, PixelFormat::Rgb888, dir);
    ASSERT_EQ(raw.size(), 27 + 12000000 + 27);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 12,000,000-byte arrays on a
    // mismatch.
    EXPECT_TRUE(raw.mid(27, 12000000) == Raw(big, PixelFormat::Rgb888));
    EXPECT_EQ(raw.right(27), Raw(small, PixelFormat::Rgb888));
}

TEST(WriteRawBinary, ReportsProgressAfterEachPicture)
{
    TempDir dir;
    const QString p = Save(dir, QStringLiteral("p.png"), Gradient(2, 2), "PNG");
    std::vector<std::pair<int, int>> calls;
    ASSERT_TRUE(WriteRawBinary({p, p, p}, PixelFormat::Rgb565, dir.Path(QStringLiteral("o.bin")),
                               [&](int done, int total) { calls.emplace_back(done, total); })
                    .ok);
    // The same path listed three times counts as three pictures, and the first call already
    // reports 1, not 0.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

TEST(WriteRawBinary, CreateOrWriteFailureIsAFileFailure)
{
    TempDir dir;
    const QString p = Save(dir, QStringLiteral("p.png"), Gradient(4, 4), "PNG");
    // The folder "missing" is never created, so the output file cannot be opened at all.
    const QString noFolder = dir.Path(QStringLiteral("missing/out.bin"));
    const ExportResult create = WriteRawBinary({p}, PixelFormat::Rgb565, noFolder);
    EXPECT_FALSE(create.ok);
    EXPECT_EQ(create.failure, ExportFailure::File);
    EXPECT_EQ(create.path, noFolder);
    EXPECT_FALSE(create.error.isEmpty());

    // On Linux this device opens normally but fails each write with "no space left". The picture
    // is only 32 bytes, which can sit in a buffer until a flush, so an error at that point must
    // count as well.
    const ExportResult full = WriteRawBinary({p}, PixelFormat::Rgb565, QStringLiteral("/dev/full"));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ(full.failure, ExportFailure::File);
}

QByteArray ExportWith(const QStringList& paths, const Conversion& settings, const TempDir& dir)
{
    const QString out = dir.Path(QStringLiteral("options.bin"));
    const ExportResult result = WriteRawBinary(paths, settings, out);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return TempDir::Read(out);
}

struct OptionCase {
    const char* name;
    Conversion settings;
};

// gtest finds this by argument type and uses it in failure messages; without it the case would be
// printed as raw bytes.
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class RawExportOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RawExportOptions, EachPictureHasTheBytesOfTheRules)
{
    TempDir dir;
    const QImage a = Varied(37, 11, 1), b = Varied(5, 9, 2);
    const QStringList paths = {Save(dir, QStringLiteral("a.png"), a, "PNG"),
                               dir.Write(QStringLiteral("broken.png"), NotAPicture()),
                               Save(dir, QStringLiteral("b.png"), b, "PNG")};
    const Conversion& settings = GetParam().settings;
    const QByteArray bytes = ExportWith(paths, settings, dir);
    EXPECT_EQ(bytes, WithRules(a, settings) + WithRules(b, settings));
    // Guards against an option that is silently ignored. It needs fixture pictures with pixels
    // that each option really affects.
    EXPECT_NE(bytes, Export(paths, settings.format, dir)) << "the option changes bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Options, RawExportOptions,
    ::testing::Values(OptionCase{"Diffusion", Settings(PixelFormat::Rgb565, Dithering::Diffusion)},
                      OptionCase{"Ordered", Settings(PixelFormat::Rgb565, Dithering::Ordered)},
                      OptionCase{"Background16", Settings(PixelFormat::Rgb565, Dithering::None, 0x102030)},
                      OptionCase{"Background24", Settings(PixelFormat::Rgb888, Dithering::None, 0x102030)},
                      OptionCase{"BigEndian", Settings(PixelFormat::Rgb565, Dithering::None, {}, ByteOrder::Big)},
                      OptionCase{"OrderedOnBackground", Settings(PixelFormat::Rgb565, Dithering::Ordered, 0xFFFFFF)},
                      OptionCase{"AllAtOnce",
                                 Settings(PixelFormat::Rgb565, Dithering::Diffusion, 0x102030, ByteOrder::Big)}),
    CaseName());

TEST(WriteRawBinary, BigByteOrderSwapsTheTwoBytesOfEachPixel)
{
    TempDir dir;
    const QString two = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const Conversion big = Settings(PixelFormat::Rgb565, Dithering::None, {}, ByteOrder::Big);
    // Orange is 0xFC08: high byte first.
    EXPECT_EQ(ExportWith({two}, big, dir), Bytes({0xFC, 0x08, 0xFF, 0xFF}));
    const QString gradient = Save(dir, QStringLiteral("g.png"), Gradient(9, 4, 3), "PNG");
    // The plain export has the same pixels low byte first, so swapping each pair must give the
    // big-endian file across picture boundaries too.
    EXPECT_EQ(ExportWith({gradient, two}, big, dir), SwappedPairs(Export({gradient, two}, PixelFormat::Rgb565, dir)));
    // 24-bit pixels have no byte order to choose.
    EXPECT_EQ(ExportWith({two}, Settings(PixelFormat::Rgb888, Dithering::None, {}, ByteOrder::Big), dir),
              Bytes({0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF}));
}

TEST(WriteRawBinary, PictureLargerThanTheScratchBufferIsDiffusedAcrossItsBands)
{
    // 2400 × 2200 at 16 bits is 10,560,000 bytes: two bands, and the error of
    // the first band's last row reaches the second band's first.
    TempDir dir;
    const QImage big = Varied(2400, 2200, 5);
    // If the scratch buffer ever grows past this picture, the test would no longer cover bands, so
    // it stops here.
    ASSERT_GT(ConvertedSize(2400, 2200, PixelFormat::Rgb565), kRawScratchBytes);
    const QImage small = Varied(3, 3, 4);
    const QStringList paths = {Save(dir, QStringLiteral("big.png"), big, "PNG"),
                               Save(dir, QStringLiteral("small.png"), small, "PNG")};
    const Conversion settings = Settings(PixelFormat::Rgb565, Dithering::Diffusion, 0x204060);
    const QByteArray raw = ExportWith(paths, settings, dir);
    // The small picture is expected as if converted alone, so no diffusion error may carry over
    // from the big one.
    EXPECT_TRUE(raw == WithRules(big, settings) + WithRules(small, settings));
}

TEST(WriteRawBinary, IndexedPictureLargerThanTheScratchBufferGetsItsPaletteBeforeItsBands)
{
    // 4000 × 2700 in i8 is 1024 + 10,800,000 bytes: written in bands after
    // its palette, then a small picture with its own.
    TempDir dir;
    const QImage big = Gradient(4000, 2700, 3);
    ASSERT_GT(ConvertedSize(4000, 2700, PixelFormat::I8), kRawScratchBytes);
    const QImage small = Gradient(3, 3, 4);
    const QStringList paths = {Save(dir, QStringLiteral("big.bmp"), big, "BMP"),
                               Save(dir, QStringLiteral("small.bmp"), small, "BMP")};
    const QByteArray raw = Export(paths, PixelFormat::I8, dir);
    // Each picture brings its own 1024 palette bytes, followed by one byte per pixel without row
    // padding: 3 × 3 gives 9.
    ASSERT_EQ(raw.size(), 1024 + 10800000 + 1024 + 9);
    EXPECT_TRUE(raw == Raw(big, PixelFormat::I8) + Raw(small, PixelFormat::I8));
}

}  // namespace
