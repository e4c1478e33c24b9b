// SPDX-License-Identifier: MIT
#include "convert/image_services.h"
#include "convert/picture_encoder.h"
#include "convert/pixel_encoding.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"
#include "tests/convert/png_fixtures.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace export_fixtures;

namespace {

// Returns just the bytes that EncodePixel says it wrote, 2 or 3, so a comparison checks the count
// as well as the values.
QByteArray Encoded(QRgb colour, ColorDepth depth)
{
    uint8_t out[3] = {0xAA, 0xAA, 0xAA};
    const int n = EncodePixel(colour, depth, out);
    return QByteArray(reinterpret_cast<const char*>(out), n);
}

// Encodes a whole picture and returns the number of bytes reported by EncodeImage, not the size of
// the buffer, so a wrong count shows in the comparison.
QByteArray EncodedImage(const QImage& image, ColorDepth depth)
{
    // One byte more than the picture needs. It starts as 0xAA and must still be 0xAA afterwards,
    // which shows a write past the end.
    std::vector<uint8_t> buffer(ConvertedSize(image.width(), image.height(), depth) + 1, 0xAA);
    const EncodedPicture p = EncodeImage(image, depth, buffer.data());
    EXPECT_EQ(buffer.back(), 0xAA) << "wrote past the picture";
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(p.bytes));
}

// One colour with the bytes expected for it at both depths.
struct PixelCase {
    const char* name;
    QRgb colour;
    QByteArray rgb565;
    QByteArray rgb888;
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class EncodePixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(EncodePixelTest, GivesTheStoredBytes)
{
    EXPECT_EQ(Encoded(GetParam().colour, ColorDepth::Rgb565), GetParam().rgb565);
    EXPECT_EQ(Encoded(GetParam().colour, ColorDepth::Rgb888), GetParam().rgb888);
}

// RGB565 keeps the top 5, 6 and 5 bits and stores the low byte first; RGB888 stores red, green,
// blue. Orange is FF 80 40: red gives 31 << 11 = 0xF800, green 32 << 5 = 0x0400 and blue 8,
// together 0xFC08, stored as 08 FC. For GreenLowBits, 0x1C >> 2 = 7 and 7 << 5 = 0xE0, so only the
// low byte is set.
INSTANTIATE_TEST_SUITE_P(
    Colours, EncodePixelTest,
    ::testing::Values(PixelCase{"Orange", kOrange, Bytes({0x08, 0xFC}), Bytes({0xFF, 0x80, 0x40})},
                      PixelCase{"White", kWhite, Bytes({0xFF, 0xFF}), Bytes({0xFF, 0xFF, 0xFF})},
                      PixelCase{"Red", 0xFFFF0000, Bytes({0x00, 0xF8}), Bytes({0xFF, 0x00, 0x00})},
                      PixelCase{"Green", 0xFF00FF00, Bytes({0xE0, 0x07}), Bytes({0x00, 0xFF, 0x00})},
                      PixelCase{"Blue", 0xFF0000FF, Bytes({0x1F, 0x00}), Bytes({0x00, 0x00, 0xFF})},
                      // Dropped low bits are not rounded.
                      PixelCase{"LowBitsDropped", 0xFF070307, Bytes({0x00, 0x00}), Bytes({0x07, 0x03, 0x07})},
                      // Alpha is never used: transparent red stays red.
                      PixelCase{"TransparentRed", 0x00FF0000, Bytes({0x00, 0xF8}), Bytes({0xFF, 0x00, 0x00})},
                      // Green's low three bits go to the low byte's top bits.
                      PixelCase{"GreenLowBits", 0xFF001C00, Bytes({0xE0, 0x00}), Bytes({0x00, 0x1C, 0x00})}),
    CaseName());

TEST(ConvertedSize, IsWidthTimesHeightTimesBytesPerPixel)
{
    // 640 × 480 is 307200 pixels, at 2 bytes each here and 3 in the next check.
    EXPECT_EQ(ConvertedSize(640, 480, ColorDepth::Rgb565), 614400u);
    EXPECT_EQ(ConvertedSize(640, 480, ColorDepth::Rgb888), 921600u);
    EXPECT_EQ(ConvertedSize(0, 0, ColorDepth::Rgb888), 0u);
    EXPECT_EQ(ConvertedSize(100000, 100000, ColorDepth::Rgb888), 30000000000u);  // no 32-bit wrap
}

// Sizes read from a file can be anything: a count beyond 64 bits is never
// wrapped into a small one.
struct SizeCase {
    const char* name;
    uint64_t width, height;
    ColorDepth depth;
    std::optional<uint64_t> bytes;  // nothing: beyond 64 bits
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class CheckedConvertedSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CheckedConvertedSizeTest, CountsOrRefusesWithoutWrapping)
{
    const SizeCase& c = GetParam();
    // Two functions treat the same overflow differently: the checked one returns nothing, while
    // ConvertedSize returns the largest 64-bit value. Code that compares that value with the room
    // it has finds the picture too large, where a wrapped count could look small enough.
    EXPECT_EQ(CheckedConvertedSize(c.width, c.height, c.depth), c.bytes);
    EXPECT_EQ(ConvertedSize(c.width, c.height, c.depth), c.bytes.value_or(UINT64_MAX));
}

// The cases lie on both sides of the limit. PixelsFitBytesDoNot has 2^63 pixels, and 2 bytes each
// make 2^64, one more than fits. PixelCountOverflows has 2^80 pixels, which is already too many
// before the bytes per pixel are applied. JustFits has 2^62 pixels of 3 bytes, 3 × 2^62, which is
// still below 2^64.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CheckedConvertedSizeTest,
    ::testing::Values(SizeCase{"Small", 640, 480, ColorDepth::Rgb888, 921600u},
                      SizeCase{"LargestSides24Bit", 0xFFFFFFFFu, 0xFFFFFFFFu, ColorDepth::Rgb888, std::nullopt},
                      SizeCase{"LargestSides16Bit", 0xFFFFFFFFu, 0xFFFFFFFFu, ColorDepth::Rgb565, std::nullopt},
                      SizeCase{"PixelsFitBytesDoNot", uint64_t{1} << 32, uint64_t{1} << 31, ColorDepth::Rgb565,
                               std::nullopt},
                      SizeCase{"PixelCountOverflows", uint64_t{1} << 40, uint64_t{1} << 40, ColorDepth::Rgb565,
                               std::nullopt},
                      SizeCase{"JustFits", uint64_t{1} << 31, uint64_t{1} << 31, ColorDepth::Rgb888,
                               uint64_t{3} << 62}),
    CaseName());

TEST(EncodeImage, WritesRowsFromTheTopEachLeftToRight)
{
    const QRgb a = 0xFF102030, b = 0xFF405060, c = 0xFF708090, d = 0xFFA0B0C0;
    // Twelve different bytes, so that swapped rows, pixels or channels would each give another
    // result.
    EXPECT_EQ(EncodedImage(Picture(2, 2, {a, b, c, d}), ColorDepth::Rgb888),
              Bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0}));
    // The same two pixels side by side and one above the other give the same four bytes: a row of
    // 2 bytes is not padded to the 4-byte boundary that QImage uses for its own rows.
    EXPECT_EQ(EncodedImage(Picture(2, 1, {kOrange, kWhite}), ColorDepth::Rgb565), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
    EXPECT_EQ(EncodedImage(Picture(1, 2, {kOrange, kWhite}), ColorDepth::Rgb565), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
}

TEST(EncodeImage, ReadsPremultipliedPicturesAsStraightColour)
{
    QImage straight = Picture(1, 1, {qRgba(200, 100, 50, 128)});
    // This form stores red as about 200 × 128 / 255 = 100. Encoding the stored values as they are
    // would give half the brightness.
    const QImage premultiplied = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QByteArray bytes = EncodedImage(premultiplied, ColorDepth::Rgb888);
    ASSERT_EQ(bytes.size(), 3);
    // Premultiplying loses a little precision; the colour must not be halved.
    EXPECT_NEAR(static_cast<uint8_t>(bytes[0]), 200, 2);
    // Without the cast a plain char may be signed, and a value from 128 up, such as the 200 above,
    // would compare as negative.
    EXPECT_NEAR(static_cast<uint8_t>(bytes[1]), 100, 2);
    EXPECT_NEAR(static_cast<uint8_t>(bytes[2]), 50, 2);
}

TEST(PictureEncoder, BandsJoinToTheWholePicture)
{
    const QImage image = Gradient(7, 5, 3);
    const QByteArray whole = EncodedImage(image, ColorDepth::Rgb565);
    QByteArray bands(whole.size(), '\0');
    const int rowBytes = 7 * 2;
    // The encoder keeps its own place in the picture: each EncodeNext call takes a number of rows
    // and continues where the last one stopped. The caller only moves the output pointer.
    PictureEncoder encoder(image, ColorDepth::Rgb565);
    encoder.EncodeNext(2, reinterpret_cast<uint8_t*>(bands.data()));
    // The second band starts 2 × 14 = 28 bytes in. The bands of 2 and 3 rows differ in height and
    // together make up the 5 rows.
    encoder.EncodeNext(3, reinterpret_cast<uint8_t*>(bands.data()) + 2 * rowBytes);
    EXPECT_EQ(bands, whole);
}

// The name is also the file name, extension included. A null format selects the ready-made GIF,
// which Qt could not write.
struct FileCase {
    const char* name;
    const char* format;  // nullptr: the GIF written by hand
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class EncodePictureFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(EncodePictureFileTest, EncodesTheFilesPixels)
{
    TempDir dir;
    const QString path = GetParam().format
        ? Save(dir, QString::fromLatin1(GetParam().name), Picture(2, 1, {kOrange, kWhite}), GetParam().format)
        : dir.Write(QString::fromLatin1(GetParam().name), TwoPixelGif());
    // Larger than the 4 bytes needed, so the count checked below must come from the picture and
    // not from the room offered.
    uint8_t buffer[8] = {};
    const EncodedPicture p = EncodePicture(path, ColorDepth::Rgb565, buffer, sizeof buffer);
    EXPECT_EQ(p.width, 2u);
    EXPECT_EQ(p.height, 1u);
    ASSERT_EQ(p.bytes, 4u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 4), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
}

// The test name is taken from the format and not from the file name, because GoogleTest does not
// allow a dot in a test name.
INSTANTIATE_TEST_SUITE_P(Formats, EncodePictureFileTest,
                         ::testing::Values(FileCase{"two.bmp", "BMP"}, FileCase{"two.png", "PNG"},
                                           FileCase{"two.gif", nullptr}),
                         [](const auto& info) { return std::string(info.param.format ? info.param.format : "GIF"); });

TEST(EncodePicture, TransparentPixelKeepsItsStoredColour)
{
    TempDir dir;
    // Alpha 0 is the hardest case: a decoder that went through premultiplied colour would multiply
    // red by 0 and give black. The bytes 00 F8 are full red in RGB565.
    const QString path = Save(dir, QStringLiteral("clear.png"), Picture(1, 1, {qRgba(255, 0, 0, 0)}), "PNG");
    uint8_t buffer[3] = {};
    ASSERT_EQ(EncodePicture(path, ColorDepth::Rgb565, buffer, sizeof buffer).bytes, 2u);
    EXPECT_EQ(buffer[0], 0x00);
    EXPECT_EQ(buffer[1], 0xF8);
}

// A PNG whose transparency is a key colour (tRNS in a grey or RGB file):
// the pixels of that colour are transparent, and the colour they store is
// what the module gets.
struct KeyCase {
    const char* name;
    int bitDepth;
    int colourType;
    // A pixel takes one number here for grey and palette files and three for RGB, so the list
    // holds 2 or 6 entries.
    std::vector<int> samples;  // two pixels: the key, then another colour
    // Grey and RGB files give the key as two bytes per sample, high byte first, whatever the bit
    // depth. A palette file gives one alpha byte per palette entry instead.
    QByteArray trns;
    QByteArray plte;
    QByteArray rgb888;  // both pixels at 24 bits
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TransparentKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TransparentKeyTest, EncodesTheColourStoredInTheFile)
{
    using namespace png_fixtures;
    const KeyCase& c = GetParam();
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("key.png"), Png(2, 1, c.bitDepth, c.colourType, c.samples, c.trns, c.plte));
    // Checks the premise first: if the key were not applied, the pixel would be opaque and the
    // colour check below would prove nothing about transparent pixels.
    ASSERT_EQ(LoadPicture(path).pixel(0, 0) >> 24, 0u) << "the key colour is transparent";
    uint8_t buffer[6] = {};
    ASSERT_EQ(EncodePicture(path, ColorDepth::Rgb888, buffer, sizeof buffer).bytes, 6u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 6), c.rgb888);
}

// Samples of fewer than 8 bits are spread over the full range: 1 of 3 at 2 bits becomes 0x55, and
// 9 of 15 at 4 bits becomes 0x99. The 16-bit samples have two equal bytes, so 0x1212 becomes 0x12
// whether it is rounded or cut. In Palette the single alpha byte 0 makes entry 0 transparent, and
// entry 1, which has none, stays opaque.
INSTANTIATE_TEST_SUITE_P(
    Keys, TransparentKeyTest,
    ::testing::Values(
        // A white ground that is the transparent key exports white.
        KeyCase{"Grey1White", 1, png_fixtures::kGrey, {1, 0}, Bytes({0, 1}), {}, Bytes({0xFF, 0xFF, 0xFF, 0, 0, 0})},
        KeyCase{"Grey2White", 2, png_fixtures::kGrey, {3, 1}, Bytes({0, 3}), {}, Bytes({0xFF, 0xFF, 0xFF, 0x55, 0x55, 0x55})},
        KeyCase{"Grey4White", 4, png_fixtures::kGrey, {15, 9}, Bytes({0, 15}), {}, Bytes({0xFF, 0xFF, 0xFF, 0x99, 0x99, 0x99})},
        KeyCase{"Grey8White", 8, png_fixtures::kGrey, {255, 0x80}, Bytes({0, 255}), {}, Bytes({0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80})},
        KeyCase{"Grey16White", 16, png_fixtures::kGrey, {0xFFFF, 0x8080}, Bytes({0xFF, 0xFF}), {},
                Bytes({0xFF, 0xFF, 0xFF, 0x80, 0x80, 0x80})},
        KeyCase{"Rgb16White", 16, png_fixtures::kRgb, {0xFFFF, 0xFFFF, 0xFFFF, 0x1212, 0x3434, 0x5656},
                Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), {}, Bytes({0xFF, 0xFF, 0xFF, 0x12, 0x34, 0x56})},
        // Keys of other colours keep theirs.
        KeyCase{"Grey2Key", 2, png_fixtures::kGrey, {1, 3}, Bytes({0, 1}), {}, Bytes({0x55, 0x55, 0x55, 0xFF, 0xFF, 0xFF})},
        KeyCase{"Grey4Key", 4, png_fixtures::kGrey, {9, 0}, Bytes({0, 9}), {}, Bytes({0x99, 0x99, 0x99, 0, 0, 0})},
        KeyCase{"Grey8Key", 8, png_fixtures::kGrey, {0x80, 0xFF}, Bytes({0, 0x80}), {}, Bytes({0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF})},
        KeyCase{"Grey16Key", 16, png_fixtures::kGrey, {0x8080, 0}, Bytes({0x80, 0x80}), {}, Bytes({0x80, 0x80, 0x80, 0, 0, 0})},
        KeyCase{"Rgb16Key", 16, png_fixtures::kRgb, {0x1212, 0x3434, 0x5656, 0, 0, 0},
                Bytes({0x12, 0x12, 0x34, 0x34, 0x56, 0x56}), {}, Bytes({0x12, 0x34, 0x56, 0, 0, 0})},
        KeyCase{"Rgb8Key", 8, png_fixtures::kRgb, {0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF}, Bytes({0, 0x12, 0, 0x34, 0, 0x56}),
                {}, Bytes({0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF})},
        KeyCase{"Palette", 8, png_fixtures::kPalette, {0, 1}, Bytes({0}), Bytes({0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF}),
                Bytes({0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF})}),
    CaseName());

TEST(LoadPicture, SixteenBitKeyColourKeepsEveryOtherPixelAsStored)
{
    // Pixels that differ from the key only in the low byte of a sample stay
    // opaque; the picture is the same as without the key but for its alpha.
    using namespace png_fixtures;
    std::vector<int> samples;
    for (int i = 0; i < 7 * 3; ++i) {
        const bool key = i % 4 == 0;
        // Every fourth pixel, starting with the first, is the key. The red of the others is at
        // least 0x8081 + 300, so none matches by chance. The last one that is not a key is i = 19,
        // with red 38597 and green 19000, well within 16 bits.
        samples.insert(samples.end(), {key ? 0x8080 : 0x8081 + 300 * i, key ? 0x4040 : 1000 * i, key ? 0x2020 : 0x2020});
    }
    TempDir dir;
    const QString keyed = dir.Write(QStringLiteral("keyed.png"), Png(7, 3, 16, kRgb, samples, Bytes({0x80, 0x80, 0x40, 0x40, 0x20, 0x20})));
    const QString plain = dir.Write(QStringLiteral("plain.png"), Png(7, 3, 16, kRgb, samples));
    const QImage withKey = LoadPicture(keyed), without = LoadPicture(plain);
    ASSERT_EQ(withKey.size(), QSize(7, 3));
    ASSERT_EQ(without.size(), QSize(7, 3));
    for (int i = 0; i < 7 * 3; ++i) {
        const QRgb a = withKey.pixel(i % 7, i / 7), b = without.pixel(i % 7, i / 7);
        // The mask removes alpha, the one channel in which the two files may differ.
        EXPECT_EQ(a & 0xFFFFFFu, b & 0xFFFFFFu) << i;
        // Row and column come from i with a width of 7, the order in which the samples were added,
        // so i % 4 finds the key pixels again.
        EXPECT_EQ(qAlpha(a), i % 4 == 0 ? 0 : 255) << i;
    }
    EXPECT_EQ(withKey.pixel(0, 0), qRgba(0x80, 0x40, 0x20, 0));
    // The thumbnail decoder reads it the same way.
    EXPECT_EQ(LoadPictureScaled(keyed, QSize(100, 100)), withKey);
}

TEST(EncodePicture, UnreadableFileGivesNothing)
{
    TempDir dir;
    uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // One file exists but cannot be decoded, the other does not exist; a caller sees the same
    // zeros for both.
    for (const QString& path : {dir.Write(QStringLiteral("broken.png"), NotAPicture()), dir.Path(QStringLiteral("missing.bmp"))}) {
        const EncodedPicture p = EncodePicture(path, ColorDepth::Rgb888, buffer, sizeof buffer);
        EXPECT_EQ(p.width, 0u);
        EXPECT_EQ(p.height, 0u);
        EXPECT_EQ(p.bytes, 0u);
    }
    // The buffer starts as 0xAA and its first byte must still be so after both calls.
    EXPECT_EQ(buffer[0], 0xAA);
}

TEST(EncodePicture, TooSmallBufferIsLeftAloneButTheSizeIsTold)
{
    TempDir dir;
    const QString path = Save(dir, QStringLiteral("g.png"), Gradient(4, 3), "PNG");
    // One byte short of the 4 × 3 × 2 = 24 that the picture needs.
    std::vector<uint8_t> buffer(23, 0xAA);
    const EncodedPicture p = EncodePicture(path, ColorDepth::Rgb565, buffer.data(), buffer.size());
    EXPECT_EQ(p.width, 4u);
    EXPECT_EQ(p.height, 3u);
    // The full size is reported even though nothing was written, so a caller must compare it with
    // its buffer before using the bytes, and can use it to allocate enough for another call.
    EXPECT_EQ(p.bytes, 24u);
    // All 23 bytes still hold the fill value: the picture is not written in part up to the end of
    // the buffer.
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xAA), 23);
}

}  // namespace
