// SPDX-License-Identifier: MIT
// The export formats beyond the module's two: exact bytes of a hand-worked
// 2 × 2 picture in each, both byte orders, dithering and a background, and
// each read back from its bytes.
#include "convert/module_view.h"
#include "convert/picture_unpack.h"
#include "convert/pixel_encoding.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/temp_dir.h"

#include <QBuffer>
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
};

class ExportFormat : public ::testing::TestWithParam<FormatBytes> {};

TEST_P(ExportFormat, GivesTheHandWorkedBytes)
{
    const FormatBytes& c = GetParam();
    EXPECT_EQ(WithRules(Fixture(), Settings(c.format)), c.little);
    EXPECT_EQ(c.little.size(), 4 * BytesPerPixel(c.format));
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
        const int bytes = BytesPerPixel(c.format);
        const QRgb cut = FormatInfo(c.format).unpack(reinterpret_cast<const uint8_t*>(plain.constData()));
        for (qsizetype at = 0; at < dithered.size(); at += bytes) {
            const QRgb p = FormatInfo(c.format).unpack(reinterpret_cast<const uint8_t*>(dithered.constData() + at));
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

INSTANTIATE_TEST_SUITE_P(Formats, ExportFormat, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(FormatInfo(info.param.format).name); });

TEST(ExportFormats, EveryFormatHasItsCase)
{
    EXPECT_EQ(std::size(kCases), AllPixelFormats().size());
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
