#include "convert/pixel_encoding.h"
#include "tests/convert/export_fixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace export_fixtures;

namespace {

QByteArray Encoded(QRgb colour, int depth)
{
    uint8_t out[3] = {0xAA, 0xAA, 0xAA};
    const int n = EncodePixel(colour, depth, out);
    return QByteArray(reinterpret_cast<const char*>(out), n);
}

QByteArray EncodedImage(const QImage& image, int depth)
{
    std::vector<uint8_t> buffer(ConvertedSize(image.width(), image.height(), depth) + 1, 0xAA);
    const EncodedPicture p = EncodeImage(image, depth, buffer.data());
    EXPECT_EQ(buffer.back(), 0xAA) << "wrote past the picture";
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(p.bytes));
}

struct PixelCase {
    QRgb colour;
    QByteArray rgb565;
    QByteArray rgb888;
};

class EncodePixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(EncodePixelTest, GivesTheStoredBytes)
{
    EXPECT_EQ(Encoded(GetParam().colour, kDepth16), GetParam().rgb565);
    EXPECT_EQ(Encoded(GetParam().colour, kDepth24), GetParam().rgb888);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, EncodePixelTest,
    ::testing::Values(PixelCase{kOrange, Bytes({0x08, 0xFC}), Bytes({0xFF, 0x80, 0x40})},
                      PixelCase{kWhite, Bytes({0xFF, 0xFF}), Bytes({0xFF, 0xFF, 0xFF})},
                      PixelCase{0xFFFF0000, Bytes({0x00, 0xF8}), Bytes({0xFF, 0x00, 0x00})},
                      PixelCase{0xFF00FF00, Bytes({0xE0, 0x07}), Bytes({0x00, 0xFF, 0x00})},
                      PixelCase{0xFF0000FF, Bytes({0x1F, 0x00}), Bytes({0x00, 0x00, 0xFF})},
                      // Dropped low bits are not rounded.
                      PixelCase{0xFF070307, Bytes({0x00, 0x00}), Bytes({0x07, 0x03, 0x07})},
                      // Alpha is never used: transparent red stays red.
                      PixelCase{0x00FF0000, Bytes({0x00, 0xF8}), Bytes({0xFF, 0x00, 0x00})},
                      // Green's low three bits go to the low byte's top bits.
                      PixelCase{0xFF001C00, Bytes({0xE0, 0x00}), Bytes({0x00, 0x1C, 0x00})}));

TEST(ConvertedSize, IsWidthTimesHeightTimesBytesPerPixel)
{
    EXPECT_EQ(ConvertedSize(640, 480, kDepth16), 614400u);
    EXPECT_EQ(ConvertedSize(640, 480, kDepth24), 921600u);
    EXPECT_EQ(ConvertedSize(0, 0, kDepth24), 0u);
    EXPECT_EQ(ConvertedSize(100000, 100000, kDepth24), 30000000000u);  // no 32-bit wrap
}

TEST(EncodeImage, WritesRowsFromTheTopEachLeftToRight)
{
    const QRgb a = 0xFF102030, b = 0xFF405060, c = 0xFF708090, d = 0xFFA0B0C0;
    EXPECT_EQ(EncodedImage(Picture(2, 2, {a, b, c, d}), kDepth24),
              Bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB0, 0xC0}));
    EXPECT_EQ(EncodedImage(Picture(2, 1, {kOrange, kWhite}), kDepth16), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
    EXPECT_EQ(EncodedImage(Picture(1, 2, {kOrange, kWhite}), kDepth16), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
}

TEST(EncodeImage, ReadsPremultipliedPicturesAsStraightColour)
{
    QImage straight = Picture(1, 1, {qRgba(200, 100, 50, 128)});
    const QImage premultiplied = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QByteArray bytes = EncodedImage(premultiplied, kDepth24);
    ASSERT_EQ(bytes.size(), 3);
    // Premultiplying loses a little precision; the colour must not be halved.
    EXPECT_NEAR(static_cast<uint8_t>(bytes[0]), 200, 2);
    EXPECT_NEAR(static_cast<uint8_t>(bytes[1]), 100, 2);
    EXPECT_NEAR(static_cast<uint8_t>(bytes[2]), 50, 2);
}

TEST(EncodeRows, BandsJoinToTheWholePicture)
{
    const QImage image = Gradient(7, 5, 3);
    const QByteArray whole = EncodedImage(image, kDepth16);
    QByteArray bands(whole.size(), '\0');
    const int rowBytes = 7 * 2;
    EncodeRows(image, kDepth16, 0, 2, reinterpret_cast<uint8_t*>(bands.data()));
    EncodeRows(image, kDepth16, 2, 3, reinterpret_cast<uint8_t*>(bands.data()) + 2 * rowBytes);
    EXPECT_EQ(bands, whole);
}

struct FileCase {
    const char* name;
    const char* format;  // nullptr: the GIF written by hand
};

class EncodePictureFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(EncodePictureFileTest, EncodesTheFilesPixels)
{
    TempDir dir;
    const QString path = GetParam().format
        ? Save(dir, QString::fromLatin1(GetParam().name), Picture(2, 1, {kOrange, kWhite}), GetParam().format)
        : dir.Write(QString::fromLatin1(GetParam().name), TwoPixelGif());
    uint8_t buffer[8] = {};
    const EncodedPicture p = EncodePicture(path, kDepth16, buffer, sizeof buffer);
    EXPECT_EQ(p.width, 2u);
    EXPECT_EQ(p.height, 1u);
    ASSERT_EQ(p.bytes, 4u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), 4), Bytes({0x08, 0xFC, 0xFF, 0xFF}));
}

INSTANTIATE_TEST_SUITE_P(Formats, EncodePictureFileTest,
                         ::testing::Values(FileCase{"two.bmp", "BMP"}, FileCase{"two.png", "PNG"},
                                           FileCase{"two.gif", nullptr}),
                         [](const auto& info) { return std::string(info.param.format ? info.param.format : "GIF"); });

TEST(EncodePicture, TransparentPixelKeepsItsStoredColour)
{
    TempDir dir;
    const QString path = Save(dir, QStringLiteral("clear.png"), Picture(1, 1, {qRgba(255, 0, 0, 0)}), "PNG");
    uint8_t buffer[3] = {};
    ASSERT_EQ(EncodePicture(path, kDepth16, buffer, sizeof buffer).bytes, 2u);
    EXPECT_EQ(buffer[0], 0x00);
    EXPECT_EQ(buffer[1], 0xF8);
}

TEST(EncodePicture, UnreadableFileGivesNothing)
{
    TempDir dir;
    uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    for (const QString& path : {dir.Write(QStringLiteral("broken.png"), NotAPicture()), dir.Path(QStringLiteral("missing.bmp"))}) {
        const EncodedPicture p = EncodePicture(path, kDepth24, buffer, sizeof buffer);
        EXPECT_EQ(p.width, 0u);
        EXPECT_EQ(p.height, 0u);
        EXPECT_EQ(p.bytes, 0u);
    }
    EXPECT_EQ(buffer[0], 0xAA);
}

TEST(EncodePicture, TooSmallBufferIsLeftAloneButTheSizeIsTold)
{
    TempDir dir;
    const QString path = Save(dir, QStringLiteral("g.png"), Gradient(4, 3), "PNG");
    std::vector<uint8_t> buffer(23, 0xAA);
    const EncodedPicture p = EncodePicture(path, kDepth16, buffer.data(), buffer.size());
    EXPECT_EQ(p.width, 4u);
    EXPECT_EQ(p.height, 3u);
    EXPECT_EQ(p.bytes, 24u);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xAA), 23);
}

}  // namespace
