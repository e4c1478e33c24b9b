// SPDX-License-Identifier: MIT
// The export formats beyond the module's two: exact bytes of a hand-worked
// 2 × 2 picture in each, both byte orders, dithering and a background, and
// each read back from its bytes.
#include "convert/module_view.h"
#include "convert/picture_decoding.h"
#include "convert/picture_encoder.h"
#include "convert/picture_unpack.h"
#include "convert/pixel_encoding.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/temp_dir.h"

#include <QBuffer>
#include <algorithm>
#include <gtest/gtest.h>

using conversion_fixtures::Settings;
using conversion_fixtures::WithRules;
using export_fixtures::Bytes;

namespace {

// Straight ARGB, row by row:
//   (0,0) R FF G 80 B 40, opaque
//   (1,0) R 0A G C8 B 1E, alpha 7F: half transparent, just below the
//         argb1555 threshold of 128
//   (0,1) R 00 G 00 B FF, opaque
//   (1,1) R 12 G 34 B 56, opaque
QImage Fixture() { return export_fixtures::Picture(2, 2, {0xFFFF8040, 0x7F0AC81E, 0xFF0000FF, 0xFF123456}); }

QByteArray Zeros(int count) { return QByteArray(count, '\0'); }

// The fixture's four colours as palette entries, B, G, R, A.
const QByteArray kFourEntries =
    Bytes({0x40, 0x80, 0xFF, 0xFF, 0x1E, 0xC8, 0x0A, 0x7F, 0xFF, 0x00, 0x00, 0xFF, 0x56, 0x34, 0x12, 0xFF});

// The pixels of a picture's bytes, row by row, as a panel shows them.
std::vector<QRgb> Pixels(const QByteArray& bytes, int width, int height, const Conversion& settings)
{
    const QImage image = DecodePicture(reinterpret_cast<const uint8_t*>(bytes.constData()), width, height,
                                       settings.format, settings.options.byteOrder);
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y));
    return pixels;
}

struct FormatBytes {
    PixelFormat format;
    QByteArray little;
    QByteArray big;  // --byte-order big: the same as little for formats without words
};

void PrintTo(const FormatBytes& c, std::ostream* os) { *os << FormatInfo(c.format).name; }

// Worked by hand from the layouts, pixel by pixel in the order above.
const FormatBytes kCases[] = {
    // r>>3 << 11 | g>>2 << 5 | b>>3: FC08, 0E43, 001F, 11AA
    {PixelFormat::Rgb565, Bytes({0x08, 0xFC, 0x43, 0x0E, 0x1F, 0x00, 0xAA, 0x11}),
     Bytes({0xFC, 0x08, 0x0E, 0x43, 0x00, 0x1F, 0x11, 0xAA})},
    {PixelFormat::Rgb888, Bytes({0xFF, 0x80, 0x40, 0x0A, 0xC8, 0x1E, 0x00, 0x00, 0xFF, 0x12, 0x34, 0x56}),
     Bytes({0xFF, 0x80, 0x40, 0x0A, 0xC8, 0x1E, 0x00, 0x00, 0xFF, 0x12, 0x34, 0x56})},
    // b>>3 << 11 | g>>2 << 5 | r>>3: 441F, 1E41, F800, 51A2
    {PixelFormat::Bgr565, Bytes({0x1F, 0x44, 0x41, 0x1E, 0x00, 0xF8, 0xA2, 0x51}),
     Bytes({0x44, 0x1F, 0x1E, 0x41, 0xF8, 0x00, 0x51, 0xA2})},
    {PixelFormat::Bgr888, Bytes({0x40, 0x80, 0xFF, 0x1E, 0xC8, 0x0A, 0xFF, 0x00, 0x00, 0x56, 0x34, 0x12}),
     Bytes({0x40, 0x80, 0xFF, 0x1E, 0xC8, 0x0A, 0xFF, 0x00, 0x00, 0x56, 0x34, 0x12})},
    // Each channel & FC.
    {PixelFormat::Rgb666, Bytes({0xFC, 0x80, 0x40, 0x08, 0xC8, 0x1C, 0x00, 0x00, 0xFC, 0x10, 0x34, 0x54}),
     Bytes({0xFC, 0x80, 0x40, 0x08, 0xC8, 0x1C, 0x00, 0x00, 0xFC, 0x10, 0x34, 0x54})},
    // r>>3 << 10 | g>>3 << 5 | b>>3: 7E08, 0723, 001F, 08CA
    {PixelFormat::Rgb555, Bytes({0x08, 0x7E, 0x23, 0x07, 0x1F, 0x00, 0xCA, 0x08}),
     Bytes({0x7E, 0x08, 0x07, 0x23, 0x00, 0x1F, 0x08, 0xCA})},
    // r>>4 << 8 | g>>4 << 4 | b>>4: 0F84, 00C1, 000F, 0135
    {PixelFormat::Rgb444, Bytes({0x84, 0x0F, 0xC1, 0x00, 0x0F, 0x00, 0x35, 0x01}),
     Bytes({0x0F, 0x84, 0x00, 0xC1, 0x00, 0x0F, 0x01, 0x35})},
    // r>>5 << 5 | g>>5 << 2 | b>>6: E0+10+1, 0+18+0, 0+0+3, 0+4+1
    {PixelFormat::Rgb332, Bytes({0xF1, 0x18, 0x03, 0x05}), Bytes({0xF1, 0x18, 0x03, 0x05})},
    // rgb555 + 8000 where a >= 128: not for alpha 7F.
    {PixelFormat::Argb1555, Bytes({0x08, 0xFE, 0x23, 0x07, 0x1F, 0x80, 0xCA, 0x88}),
     Bytes({0xFE, 0x08, 0x07, 0x23, 0x80, 0x1F, 0x88, 0xCA})},
    // rgb444 + (a>>4) << 12: F, 7, F, F.
    {PixelFormat::Argb4444, Bytes({0x84, 0xFF, 0xC1, 0x70, 0x0F, 0xF0, 0x35, 0xF1}),
     Bytes({0xFF, 0x84, 0x70, 0xC1, 0xF0, 0x0F, 0xF1, 0x35})},
    // The rgb565 word, then alpha; big turns the word only.
    {PixelFormat::Argb8565, Bytes({0x08, 0xFC, 0xFF, 0x43, 0x0E, 0x7F, 0x1F, 0x00, 0xFF, 0xAA, 0x11, 0xFF}),
     Bytes({0xFC, 0x08, 0xFF, 0x0E, 0x43, 0x7F, 0x00, 0x1F, 0xFF, 0x11, 0xAA, 0xFF})},
    // B, G, R, A; big: A, R, G, B.
    {PixelFormat::Argb8888,
     Bytes({0x40, 0x80, 0xFF, 0xFF, 0x1E, 0xC8, 0x0A, 0x7F, 0xFF, 0x00, 0x00, 0xFF, 0x56, 0x34, 0x12, 0xFF}),
     Bytes({0xFF, 0xFF, 0x80, 0x40, 0x7F, 0x0A, 0xC8, 0x1E, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x12, 0x34, 0x56})},
    // (r*19595 + g*38470 + b*7471 + 32768) >> 16:
    // 10431797 >> 16 = 159, 8146848 >> 16 = 124, 1937873 >> 16 = 29, 3028424 >> 16 = 46
    {PixelFormat::L8, Bytes({0x9F, 0x7C, 0x1D, 0x2E}), Bytes({0x9F, 0x7C, 0x1D, 0x2E})},
    {PixelFormat::A8, Bytes({0xFF, 0x7F, 0xFF, 0xFF}), Bytes({0xFF, 0x7F, 0xFF, 0xFF})},
    // Grey as l8: 159 on, 124, 29, 46 off. Row 0: bits 1 0 and six 0 bits of
    // padding; row 1: 0 0.
    {PixelFormat::Mono, Bytes({0x80, 0x00}), Bytes({0x80, 0x00})},
    // One page (rows 0 and 1, bits 0 and 1, the rest padding): column 0 on
    // at row 0 only, column 1 off.
    {PixelFormat::MonoPages, Bytes({0x01, 0x00}), Bytes({0x01, 0x00})},
    // Four colours (alpha counted) but two entries: the median cut of the
    // three opaque pixels is one colour, their rounded means (273 + 1) / 3,
    // (180 + 1) / 3, (405 + 1) / 3 = 5B 3C 87, and the pixel of alpha 7F
    // (below 128) takes the transparent entry after it. Indices 0 1 / 0 0.
    {PixelFormat::I1, Bytes({0x87, 0x3C, 0x5B, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00}),
     Bytes({0x87, 0x3C, 0x5B, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x40, 0x00})},
    // The four colours exactly, as they first appear, B G R A each; indices
    // 00 01 / 10 11, padded.
    {PixelFormat::I2, kFourEntries + Bytes({0x10, 0xB0}), kFourEntries + Bytes({0x10, 0xB0})},
    // The same colours, twelve zero entries; indices 0 1 / 2 3.
    {PixelFormat::I4, kFourEntries + Zeros(12 * 4) + Bytes({0x01, 0x23}),
     kFourEntries + Zeros(12 * 4) + Bytes({0x01, 0x23})},
    {PixelFormat::I8, kFourEntries + Zeros(252 * 4) + Bytes({0x00, 0x01, 0x02, 0x03}),
     kFourEntries + Zeros(252 * 4) + Bytes({0x00, 0x01, 0x02, 0x03})},
};

class ExportFormat : public ::testing::TestWithParam<FormatBytes> {};

TEST_P(ExportFormat, GivesTheHandWorkedBytes)
{
    const FormatBytes& c = GetParam();
    EXPECT_EQ(WithRules(Fixture(), Settings(c.format)), c.little);
    EXPECT_EQ(static_cast<uint64_t>(c.little.size()), ConvertedSize(2, 2, c.format));
    if (IsWholeBytePixels(c.format)) {
        EXPECT_EQ(c.little.size(), 4 * BytesPerPixel(c.format));
    }
}

TEST_P(ExportFormat, BigTurnsTheWordsOnly)
{
    const FormatBytes& c = GetParam();
    EXPECT_EQ(WithRules(Fixture(), Settings(c.format, Dithering::None, std::nullopt, ByteOrder::Big)), c.big);
}

TEST_P(ExportFormat, DitheringKeepsTheLevelsAndTheAlpha)
{
    // A flat picture between levels: dithered, each pixel reads back as one
    // of the channel's two neighbouring levels, a mix of both where the
    // format keeps fewer than 8 bits, else as the plain bytes; alpha as cut.
    const FormatBytes& c = GetParam();
    const QImage flat = export_fixtures::Picture(8, 8, std::vector<QRgb>(64, 0x9A6D5B3F));
    for (const Dithering dithering : {Dithering::Ordered, Dithering::Diffusion}) {
        const QByteArray dithered = WithRules(flat, Settings(c.format, dithering));
        const QByteArray plain = WithRules(flat, Settings(c.format));
        if (!HasReducedChannels(c.format)) {
            EXPECT_EQ(dithered, plain);
            continue;
        }
        EXPECT_NE(dithered, plain);
        const QRgb cut = Pixels(plain, 8, 8, c.format).at(0);
        const std::vector<QRgb> pixels = Pixels(dithered, 8, 8, c.format);
        ASSERT_EQ(pixels.size(), 64u);
        for (size_t at = 0; at < pixels.size(); ++at) {
            const QRgb p = pixels[at];
            EXPECT_EQ(qAlpha(p), qAlpha(cut));
            // The level below 0x6D, 0x5B, 0x3F or the next one up.
            EXPECT_TRUE(qRed(p) == qRed(cut) || qRed(p) > 0x6D) << at;
            EXPECT_TRUE(qGreen(p) == qGreen(cut) || qGreen(p) > 0x5B) << at;
            EXPECT_TRUE(qBlue(p) == qBlue(cut) || qBlue(p) > 0x3F) << at;
        }
    }
}

TEST_P(ExportFormat, ReadsBackAsThePngsPixels)
{
    // The bytes unpacked into a PNG (with alpha where the format keeps it)
    // give the same bytes again.
    const FormatBytes& c = GetParam();
    for (const ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
        QByteArray file = order == ByteOrder::Little ? c.little : c.big;
        QBuffer buffer(&file);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        TempDir dir;
        QString error;
        const QString png = dir.Path(QStringLiteral("0.png"));
        ASSERT_EQ(UnpackModulePicture(buffer, 0, 2, 2, c.format, order, png, error), UnpackOutcome::Written)
            << error.toStdString();
        const QImage image(png);
        ASSERT_EQ(image.size(), QSize(2, 2));
        EXPECT_EQ(image.hasAlphaChannel(), HasAlpha(c.format));
        EXPECT_EQ(WithRules(image.convertToFormat(QImage::Format_ARGB32), Settings(c.format)), c.little);
    }
}

// Test names are letters, digits and "_": "mono-pages" is mono_pages.
INSTANTIATE_TEST_SUITE_P(Formats, ExportFormat, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = FormatInfo(info.param.format).name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

TEST(ExportFormats, EveryFormatHasItsCase)
{
    EXPECT_EQ(std::size(kCases), AllPixelFormats().size());
}

// Pictures of the formats of bits whose rows or pages do not fill their
// bytes, and dithered mono, worked by hand.
constexpr QRgb kW = 0xFFFFFFFF, kK = 0xFF000000;
constexpr QRgb kOn = 0xFF808080;   // grey 128: (128 * 65536 + 32768) >> 16, on
constexpr QRgb kOff = 0xFF7F7F7F;  // grey 127, off
constexpr QRgb kGrey100 = 0xFF646464;
constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kQuarterBlue = 0x400000FF;

struct LayoutCase {
    const char* name;
    Conversion settings;
    int width, height;
    std::vector<QRgb> pixels;  // row by row
    QByteArray bytes;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

const LayoutCase kLayoutCases[] = {
    // Nine pixels a row: a whole byte and one bit, seven 0 bits after it.
    // Row 0: 1010 1010 | 1; row 1: 0111 1111 | 0.
    {"MonoNineWide", PixelFormat::Mono, 9, 2,
     {kW, kK, kW, kK, kW, kK, kW, kK, kW, kOff, kOn, kOn, kOn, kOn, kOn, kOn, kOn, kOff},
     Bytes({0xAA, 0x80, 0x7F, 0x00})},
    // Ten rows: a page and a partial one. Column 0 on everywhere, column 1
    // on at rows 0, 7, 8 and 9, column 2 at row 9 only. Page 0: FF, 81
    // (bits 0 and 7), 00; page 1 (rows 8 and 9 in bits 0 and 1): 03, 03, 02.
    {"MonoPagesTenHigh", PixelFormat::MonoPages, 3, 10,
     {kW, kW, kK, kW, kK, kK, kW, kK, kK, kW, kK, kK, kW, kK, kK, kW, kK, kK, kW, kK, kK, kW, kW, kK,
      kW, kW, kK, kW, kW, kW},
     Bytes({0xFF, 0x81, 0x00, 0x03, 0x03, 0x02})},
    // Grey 100 between the levels 0 and 255: on where 128 * 100 > (2 B + 1)
    // * 255, that is B <= 24. Row 0: B 0, 32, 8: on, off, on; row 1: B 48,
    // 16, 56: off, on, off.
    {"MonoOrdered", Settings(PixelFormat::Mono, Dithering::Ordered), 3, 2, std::vector<QRgb>(6, kGrey100),
     Bytes({0xA0, 0x40})},
    {"MonoPagesOrdered", Settings(PixelFormat::MonoPages, Dithering::Ordered), 3, 2, std::vector<QRgb>(6, kGrey100),
     Bytes({0x01, 0x02, 0x01})},
    // Diffusion on grey 100, in 1/16 units. Row 0, left to right:
    //   x0: v = 100, off, d = 100 (700 ahead; 500 under x0, 100 under x1)
    //   x1: v = (1600 + 8 + 700) >> 4 = 144, on, d = -111
    //       (-777 ahead; -333 under x0, -555 under x1, -111 under x2)
    //   x2: v = (1600 + 8 - 777) >> 4 = 51, off, d = 51 (153 under x1, 255 under x2)
    // Row 1 receives x0 167, x1 -302, x2 144 and goes right to left:
    //   x2: v = (1600 + 144 + 8) >> 4 = 109, off, d = 109 (763 ahead)
    //   x1: v = (1600 - 302 + 8 + 763) >> 4 = 129, on, d = -126 (-882 ahead)
    //   x0: v = (1600 + 167 + 8 - 882) >> 4 = 55, off.
    {"MonoDiffused", Settings(PixelFormat::Mono, Dithering::Diffusion), 3, 2, std::vector<QRgb>(6, kGrey100),
     Bytes({0x40, 0x40})},
    {"MonoPagesDiffused", Settings(PixelFormat::MonoPages, Dithering::Diffusion), 3, 2, std::vector<QRgb>(6, kGrey100),
     Bytes({0x00, 0x03, 0x00})},
    // Two colours, the second half transparent (a colour of its own).
    // Indices 0 1 1 0 0 0 0 0 | 1, padded.
    {"I1NineWide", PixelFormat::I1, 9, 1,
     {0xFF102030, 0x80405060, 0x80405060, 0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030, 0x80405060},
     Bytes({0x30, 0x20, 0x10, 0xFF, 0x60, 0x50, 0x40, 0x80, 0x60, 0x80})},
    // Three colours and a zero entry. Row 0: 00 01 10 | 00; row 1: 10 10 00 | 00.
    {"I2ThreeWide", PixelFormat::I2, 3, 2, {kRed, kGreen, kQuarterBlue, kQuarterBlue, kQuarterBlue, kRed},
     Bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x18, 0xA0})},
    // Row: 0000 0001 | 0010 0000.
    {"I4ThreeWide", PixelFormat::I4, 3, 1, {kRed, kGreen, kQuarterBlue},
     Bytes({0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x40}) + Zeros(13 * 4) +
         Bytes({0x01, 0x20})},
    // The background first: the pixel of alpha 7F on white is 85 E4 8F,
    // opaque (see ABackgroundMakesThePixelsOpaque).
    {"I2OnWhite", Settings(PixelFormat::I2, Dithering::None, 0xFFFFFF), 2, 2,
     {0xFFFF8040, 0x7F0AC81E, 0xFF0000FF, 0xFF123456},
     Bytes({0x40, 0x80, 0xFF, 0xFF, 0x8F, 0xE4, 0x85, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x56, 0x34, 0x12, 0xFF, 0x10,
            0xB0})},
    // The dithering option does not reach an indexed format.
    {"I2Dithered", Settings(PixelFormat::I2, Dithering::Diffusion), 2, 2,
     {0xFFFF8040, 0x7F0AC81E, 0xFF0000FF, 0xFF123456}, kFourEntries + Bytes({0x10, 0xB0})},
};

class BitLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(BitLayout, GivesTheHandWorkedBytes)
{
    const LayoutCase& c = GetParam();
    const QImage picture = export_fixtures::Picture(c.width, c.height, c.pixels);
    EXPECT_EQ(WithRules(picture, c.settings), c.bytes);
    EXPECT_EQ(ConvertedSize(c.width, c.height, c.settings.format), static_cast<uint64_t>(c.bytes.size()));
}

TEST_P(BitLayout, UnpacksToWhatThePanelShows)
{
    // Unpacked to PNG and encoded again without options: the same bytes
    // where nothing was dithered or composited, and every pixel as the
    // bytes say.
    const LayoutCase& c = GetParam();
    QByteArray file = c.bytes;
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TempDir dir;
    QString error;
    const QString png = dir.Path(QStringLiteral("0.png"));
    ASSERT_EQ(UnpackModulePicture(buffer, 0, c.width, c.height, c.settings.format, ByteOrder::Little, png, error),
              UnpackOutcome::Written)
        << error.toStdString();
    const QImage image = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(WithRules(image, c.settings.format), c.bytes);
    const std::vector<QRgb> shown = Pixels(c.bytes, c.width, c.height, c.settings);
    // The window's view of the picture with the same settings, opaque.
    const QImage view = ModuleView(export_fixtures::Picture(c.width, c.height, c.pixels), c.settings);
    ASSERT_EQ(view.size(), QSize(c.width, c.height));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const QRgb pixel = shown.at(static_cast<size_t>(y * c.width + x));
            EXPECT_EQ(image.pixel(x, y), pixel) << x << ", " << y;
            EXPECT_EQ(view.pixel(x, y), pixel | 0xFF000000u) << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BitLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExportFormats, PagesInBandsJoinToTheWholePicture)
{
    // 13 x 75: ten pages, the last of three rows, encoded in bands of 1, 4,
    // 2 and 5 (more than are left) pages; diffusion carries on across them.
    const QImage picture = conversion_fixtures::Varied(13, 75, 3);
    for (const Conversion& settings : {Settings(PixelFormat::MonoPages), Settings(PixelFormat::MonoPages, Dithering::Diffusion),
                                       Settings(PixelFormat::Mono, Dithering::Ordered, 0x804020)}) {
        PictureEncoder encoder(picture, settings);
        const uint64_t rows = settings.format == PixelFormat::MonoPages ? 10 : 75;
        ASSERT_EQ(encoder.RowBytes(), settings.format == PixelFormat::MonoPages ? 13u : 2u);
        ASSERT_EQ(encoder.RowsLeft(), static_cast<int>(rows));
        QByteArray bands;
        for (const int count : {1, 4, 2, 5, 100}) {
            std::vector<uint8_t> band(static_cast<size_t>(count) * encoder.RowBytes());
            const int done = encoder.EncodeNext(count, band.data());
            bands.append(reinterpret_cast<const char*>(band.data()), static_cast<qsizetype>(done * encoder.RowBytes()));
        }
        EXPECT_EQ(encoder.RowsLeft(), 0);
        EXPECT_EQ(bands, WithRules(picture, settings));
        EXPECT_EQ(static_cast<uint64_t>(bands.size()), ConvertedSize(13, 75, settings.format));
    }
}

// A picture of exactly `count` colours, each of a different alpha too,
// scattered over 7 x 5 pixels.
QImage ColoursPicture(int count)
{
    std::vector<QRgb> pixels;
    for (int i = 0; i < 35; ++i) {
        const int k = (i * 11) % count;
        pixels.push_back(qRgba(k * 37 & 255, k * 91 & 255, 255 - k, 255 - 3 * k));
    }
    for (int k = 0; k < count; ++k)  // each colour at least once
        pixels[static_cast<size_t>(k)] = qRgba(k * 37 & 255, k * 91 & 255, 255 - k, 255 - 3 * k);
    return export_fixtures::Picture(7, 5, pixels);
}

TEST(IndexedFormats, PicturesOfFewEnoughColoursKeepThemExactly)
{
    for (const PixelFormat format : {PixelFormat::I1, PixelFormat::I2, PixelFormat::I4, PixelFormat::I8}) {
        const int entries = 1 << BitsPerPixel(format);
        // One colour, two, just past half the entries, all of them (up to
        // the 35 pixels).
        for (const int count : {1, 2, std::min(entries / 2 + 1, 35), std::min(entries, 35)}) {
            SCOPED_TRACE(std::string(FormatInfo(format).name) + " of " + std::to_string(count));
            const QImage picture = ColoursPicture(count);
            const QByteArray bytes = WithRules(picture, format);
            ASSERT_EQ(bytes.size(), 4 * entries + 5 * ((7 * BitsPerPixel(format) + 7) / 8));
            // Every pixel back as it was, alpha and all.
            const std::vector<QRgb> shown = Pixels(bytes, 7, 5, format);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    EXPECT_EQ(shown.at(static_cast<size_t>(y * 7 + x)), picture.pixel(x, y)) << x << ", " << y;
            // The entries past the colours used are zero bytes.
            EXPECT_EQ(bytes.mid(4 * count, 4 * (entries - count)), Zeros(4 * (entries - count)));
            EXPECT_NE(bytes.mid(4 * (count - 1), 4), Zeros(4));
        }
    }
}

TEST(IndexedFormats, MoreColoursShareTheEntriesTransparentPixelsTheirOwn)
{
    // 35 colours into i1, i2, i4: at most 2^n entries; the pixels of alpha
    // below 128 take one entry 00000000, the others opaque entries.
    const QImage picture = conversion_fixtures::Varied(7, 5);
    for (const PixelFormat format : {PixelFormat::I1, PixelFormat::I2, PixelFormat::I4}) {
        const std::vector<QRgb> shown = Pixels(WithRules(picture, format), 7, 5, format);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const QRgb p = shown.at(static_cast<size_t>(y * 7 + x));
                if (qAlpha(picture.pixel(x, y)) < 128)
                    EXPECT_EQ(p, 0x00000000u) << x << ", " << y;
                else
                    EXPECT_EQ(qAlpha(p), 255) << x << ", " << y;
            }
    }
}

TEST(ExportFormats, ReadBackExactlyWhereNoBitIsCut)
{
    // argb8888 keeps every channel: the PNG is the picture; a8 is black at
    // the picture's alpha, l8 opaque grey.
    const uint8_t argb[] = {0x1E, 0xC8, 0x0A, 0x7F};
    EXPECT_EQ(FormatInfo(PixelFormat::Argb8888).unpack(argb), 0x7F0AC81Eu);
    const uint8_t alpha[] = {0x7F};
    EXPECT_EQ(FormatInfo(PixelFormat::A8).unpack(alpha), 0x7F000000u);
    const uint8_t grey[] = {0x7C};
    EXPECT_EQ(FormatInfo(PixelFormat::L8).unpack(grey), 0xFF7C7C7Cu);
    // Levels by bit replication: 3 bits 101 -> B6, 2 bits 10 -> AA, 4 bits 7 -> 77, 1 bit -> FF.
    const uint8_t rgb332[] = {0xAA};  // 101 010 10
    EXPECT_EQ(FormatInfo(PixelFormat::Rgb332).unpack(rgb332), 0xFFB649AAu);
    const uint8_t argb4444[] = {0xC1, 0x70};
    EXPECT_EQ(FormatInfo(PixelFormat::Argb4444).unpack(argb4444), 0x7700CC11u);
    const uint8_t argb1555[] = {0x1F, 0x80};
    EXPECT_EQ(FormatInfo(PixelFormat::Argb1555).unpack(argb1555), 0xFF0000FFu);
}

TEST(ExportFormats, ABackgroundMakesThePixelsOpaque)
{
    // (1,0) on white: (c * 127 + 255 * 128 + 127) / 255: R 133, G 228, B 143.
    EXPECT_EQ(WithRules(Fixture(), Settings(PixelFormat::Argb8888, Dithering::None, 0xFFFFFF)),
              Bytes({0x40, 0x80, 0xFF, 0xFF, 0x8F, 0xE4, 0x85, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x56, 0x34, 0x12, 0xFF}));
    EXPECT_EQ(WithRules(Fixture(), Settings(PixelFormat::A8, Dithering::None, 0x000000)),
              Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
