// SPDX-License-Identifier: MIT
// Encoding straight from the formats the decoders give: exact bytes of small
// hand-made pictures, and the same bytes as the whole picture converted to
// ARGB32 first, for every format and many widths (the eight- and four-pixel
// steps and their tails).
#include "convert/picture_encoder.h"
#include "convert/pixel_encoding.h"
#include "tests/common/case_name.h"
#include "tests/common/conversion_fixtures.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

QImage Rows(QImage::Format format, int width, const std::vector<std::vector<uint8_t>>& rows)
{
    QImage image(width, static_cast<int>(rows.size()), format);
    for (int y = 0; y < image.height(); ++y)
        std::copy(rows[static_cast<size_t>(y)].begin(), rows[static_cast<size_t>(y)].end(), image.scanLine(y));
    return image;
}

QImage Pixels32(QImage::Format format, const std::vector<QRgb>& pixels)
{
    QImage image(static_cast<int>(pixels.size()), 1, format);
    std::copy(pixels.begin(), pixels.end(), reinterpret_cast<QRgb*>(image.scanLine(0)));
    return image;
}

QImage Indexed(const std::vector<uint8_t>& indices, const QList<QRgb>& table)
{
    QImage image = Rows(QImage::Format_Indexed8, static_cast<int>(indices.size()), {indices});
    image.setColorTable(table);
    return image;
}

QByteArray Encoded(const QImage& image, PixelFormat depth)
{
    std::vector<uint8_t> out(ConvertedSize(image.width(), image.height(), depth) + 1, 0xAA);
    PictureEncoder encoder(image, depth);
    EXPECT_EQ(encoder.EncodeNext(image.height() + 1, out.data()), image.height());
    EXPECT_EQ(encoder.RowsLeft(), 0);
    EXPECT_EQ(out.back(), 0xAA) << "wrote past the picture";
    return QByteArray(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size() - 1));
}

struct KnownCase {
    const char* name;
    QImage image;
    const char* rgb565;  // hex
    const char* rgb888;
};

void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }

class KnownBytesTest : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownBytesTest, EncodesEachPixelsStoredColour)
{
    EXPECT_EQ(Encoded(GetParam().image, PixelFormat::Rgb565).toHex(), QByteArray(GetParam().rgb565));
    EXPECT_EQ(Encoded(GetParam().image, PixelFormat::Rgb888).toHex(), QByteArray(GetParam().rgb888));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, KnownBytesTest,
    ::testing::Values(
        KnownCase{"Rgb32", Pixels32(QImage::Format_RGB32, {0xFFFF8040, 0xFF070307, 0xFF001C00}), "08fc0000e000",
                  "ff8040070307001c00"},
        // Alpha is never used: a transparent pixel keeps its stored colour.
        KnownCase{"Argb32Transparent", Pixels32(QImage::Format_ARGB32, {0x00FF0000, 0x800000FF, 0x00000000}),
                  "00f81f000000", "ff00000000ff000000"},
        // Nine pixels: one step of eight and a tail of one.
        KnownCase{"Argb32NinePixels",
                  Pixels32(QImage::Format_ARGB32, {0xFFFF0000, 0xFF0000FF, 0xFFFF8040, 0xFF070307, 0xFF001C00,
                                                   0x00123456, 0xFFABCDEF, 0xFFFFFFFF, 0xFFFF0000}),
                  "00f81f0008fc0000e000aa117daeffff00f8",
                  "ff00000000ffff8040070307001c00123456abcdefffffffff0000"},
        // Three bytes a pixel, two rows: the rows' padding is skipped.
        KnownCase{"Rgb888", Rows(QImage::Format_RGB888, 3, {{0xFF, 0x80, 0x40, 7, 3, 7, 0, 0x1C, 0},
                                                            {0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF, 0, 0, 0}}),
                  "08fc0000e000aa117dae0000", "ff8040070307001c00123456abcdef000000"},
        // A palette with alpha keeps its colours; an index past the table is black.
        KnownCase{"Indexed8",
                  Indexed({0, 1, 2, 5, 1}, {0x00FF0000u, 0xFF0000FFu, 0x80FF8040u}), "00f81f0008fc00001f00",
                  "ff00000000ffff80400000000000ff"},
        // Without a colour table the indices are grey levels.
        KnownCase{"Indexed8WithoutTable", Indexed({0x40, 0xFF, 7}, {}), "0842ffff2000", "404040ffffff070707"},
        KnownCase{"Grayscale8", Rows(QImage::Format_Grayscale8, 5, {{0x40, 7, 0xFF, 0, 0x40}}),
                  "08422000ffff00000842", "404040070707ffffff000000404040"},
        // A format without an encoder of its own (premultiplied) is read as straight ARGB.
        KnownCase{"Premultiplied", Pixels32(QImage::Format_ARGB32_Premultiplied, {0x80800000, 0xFF0000FF}),
                  "00f81f00", "ff00000000ff"}),
    CaseName());

// Every byte of the picture from a simple generator, so that each channel
// and each palette index takes many values.
QImage Scrambled(QImage::Format format, int width, int height, uint32_t seed)
{
    QImage image(width, height, format);
    uint32_t state = seed;
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i) {
            state = state * 1664525u + 1013904223u;
            line[i] = static_cast<uchar>(state >> 24);
        }
    }
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        QList<QRgb> table;
        const int colours = format == QImage::Format_Mono ? 2 : 200;  // some indices past the table
        for (int i = 0; i < colours; ++i)
            table.push_back(static_cast<QRgb>(i * 0x01030507u + 0x40302010u));  // alpha varies too
        image.setColorTable(table);
    }
    return image;
}

// What encoding gave before: the whole picture as straight ARGB32, one pixel at a time.
QByteArray ThroughArgb(const QImage& image, PixelFormat depth)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray out;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            uint8_t bytes[8];  // the widest format
            const int n = EncodePixel(argb.pixel(x, y), depth, bytes);
            out.append(reinterpret_cast<const char*>(bytes), n);
        }
    return out;
}

struct FormatCase {
    const char* name;
    QImage::Format format;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class SameAsThroughArgbTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SameAsThroughArgbTest, AtEveryWidth)
{
    for (const PixelFormat depth : AllPixelFormats()) {
        if (!IsWholeBytePixels(depth))
            continue;  // no bytes of a pixel's own (see test_export_formats.cpp)
        for (int width : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 31, 33, 64, 67}) {
            const QImage image = Scrambled(GetParam().format, width, 3, static_cast<uint32_t>(width));
            ASSERT_EQ(Encoded(image, depth), ThroughArgb(image, depth))
                << "width " << width << " depth " << BitsPerPixel(depth);
        }
    }
}

// Every format a picture may be decoded to, and the rarer ones.
const auto kFormatCases = ::testing::Values(FormatCase{"Rgb32", QImage::Format_RGB32}, FormatCase{"Argb32", QImage::Format_ARGB32},
                      FormatCase{"Rgb888", QImage::Format_RGB888}, FormatCase{"Indexed8", QImage::Format_Indexed8},
                      FormatCase{"Grayscale8", QImage::Format_Grayscale8},
                      FormatCase{"Premultiplied", QImage::Format_ARGB32_Premultiplied},
                      FormatCase{"Mono", QImage::Format_Mono}, FormatCase{"Rgb16", QImage::Format_RGB16},
                      FormatCase{"Bgr888", QImage::Format_BGR888}, FormatCase{"Rgba8888", QImage::Format_RGBA8888},
                      FormatCase{"Grayscale16", QImage::Format_Grayscale16},
                      FormatCase{"Rgba64", QImage::Format_RGBA64});

INSTANTIATE_TEST_SUITE_P(Formats, SameAsThroughArgbTest, kFormatCases, CaseName());

// The rows of a picture of ten rows encoded in bands of 1, 4, 2 and 5 rows:
// the last band asks for more than is left.
QByteArray InBandsOf1425(PictureEncoder& encoder)
{
    QByteArray bands;
    for (int rows : {1, 4, 2, 5}) {
        std::vector<uint8_t> band(static_cast<size_t>(rows) * encoder.RowBytes());
        const int done = encoder.EncodeNext(rows, band.data());
        bands.append(reinterpret_cast<const char*>(band.data()), static_cast<qsizetype>(done * encoder.RowBytes()));
    }
    return bands;
}

// With options the rows go through one set of pixel rules, whatever the
// format and however the picture is cut into bands: diffusion carries its
// error from band to band.
class OptionsInBandsTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(OptionsInBandsTest, JoinToThePictureEncodedWithTheRules)
{
    using conversion_fixtures::Settings;
    const QImage image = Scrambled(GetParam().format, 13, 10, 11);
    for (const Conversion& settings :
         {Settings(PixelFormat::Rgb565, Dithering::Diffusion), Settings(PixelFormat::Rgb565, Dithering::Ordered),
          Settings(PixelFormat::Rgb565, Dithering::Diffusion, 0x102030, ByteOrder::Big),
          Settings(PixelFormat::Rgb888, Dithering::None, 0xF0E0D0)}) {
        SCOPED_TRACE(DitheringName(settings.options.dithering).toStdString() + " " + std::to_string(int(settings.format)));
        PictureEncoder encoder(image, settings);
        ASSERT_EQ(encoder.RowBytes(), 13u * BytesPerPixel(settings.format));
        const QByteArray bands = InBandsOf1425(encoder);
        EXPECT_EQ(encoder.RowsLeft(), 0);
        EXPECT_EQ(bands, conversion_fixtures::WithRules(image, settings));
        // (Pixels of 5/6/5 bits or black and white already lie on the levels.)
        const bool onLevels = GetParam().format == QImage::Format_RGB16 || GetParam().format == QImage::Format_Mono;
        if (settings.options.dithering == Dithering::Diffusion && !onLevels) {
            EXPECT_NE(bands, Encoded(image, settings.format)) << "diffusion changes bytes";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, OptionsInBandsTest, kFormatCases, CaseName());

// A turned picture is encoded a band of turned rows at a time: the bytes of
// the picture turned whole first, for each of the eight orientations, with
// and without options, across the bands' seams (70 turned rows, read 7 at a
// time) and in the page layout, whose last page is short.
class TurnedInBandsTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TurnedInBandsTest, GivesTheBytesOfThePictureTurnedWhole)
{
    using conversion_fixtures::Settings;
    const QImage image = Scrambled(GetParam().format, 70, 37, 5);
    for (const Conversion& settings :
         {Settings(PixelFormat::Rgb565), Settings(PixelFormat::Rgb888), Settings(PixelFormat::Argb8888),
          Settings(PixelFormat::L8), Settings(PixelFormat::Rgb332, Dithering::Diffusion),
          Settings(PixelFormat::Rgb565, Dithering::Ordered, 0x102030, ByteOrder::Big),
          Settings(PixelFormat::MonoPages, Dithering::Diffusion), Settings(PixelFormat::I4)}) {
        for (int turns = 0; turns < 4; ++turns) {
            for (const bool mirrored : {false, true}) {
                const Orientation o{turns, mirrored};
                SCOPED_TRACE(PixelFormatName(settings.format).toStdString() + " turns " + std::to_string(turns) +
                             (mirrored ? " mirrored" : ""));
                const QImage turned = Oriented(image, o);
                PictureEncoder encoder(image, o, settings);
                EXPECT_EQ(encoder.Width(), turned.width());
                EXPECT_EQ(encoder.Height(), turned.height());
                QByteArray bytes(reinterpret_cast<const char*>(encoder.Palette().data()),
                                 static_cast<qsizetype>(encoder.Palette().size()));
                while (encoder.RowsLeft() > 0) {
                    std::vector<uint8_t> band(7 * encoder.RowBytes());
                    const int done = encoder.EncodeNext(7, band.data());
                    bytes.append(reinterpret_cast<const char*>(band.data()),
                                 static_cast<qsizetype>(done * encoder.RowBytes()));
                }
                EXPECT_EQ(bytes, conversion_fixtures::WithRules(turned, settings));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TurnedInBandsTest, kFormatCases, CaseName());

TEST(PictureEncoder, BandsOfAnySizeJoinToTheWholePicture)
{
    const QImage image = Scrambled(QImage::Format_RGB888, 13, 10, 7);
    const QByteArray whole = Encoded(image, PixelFormat::Rgb565);
    PictureEncoder encoder(image, PixelFormat::Rgb565);
    ASSERT_EQ(encoder.RowBytes(), 26u);
    const QByteArray bands = InBandsOf1425(encoder);
    EXPECT_EQ(encoder.RowsLeft(), 0);
    EXPECT_EQ(bands, whole);
}

TEST(PictureEncoder, NullPictureHasNoRows)
{
    PictureEncoder encoder(QImage(), PixelFormat::Rgb888);
    EXPECT_EQ(encoder.RowsLeft(), 0);
    EXPECT_EQ(encoder.EncodeNext(5, nullptr), 0);
}

}  // namespace
