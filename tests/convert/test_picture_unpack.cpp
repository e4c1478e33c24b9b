// SPDX-License-Identifier: MIT
// A picture of an exported file written back as PNG: the module's colours,
// rows however wide, and sizes from a file refused before anything is written.
#include "convert/module_view.h"
#include "convert/picture_unpack.h"
#include "convert/pixel_encoding.h"
#include "tests/common/case_name.h"
#include "tests/common/temp_dir.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

struct SizeCase {
    const char* name;
    uint32_t width, height;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class UnpackSizes : public ::testing::TestWithParam<SizeCase> {};

// RGB565 pixels whose value is their position, so that a pixel out of place shows.
QByteArray Pattern(uint32_t width, uint32_t height)
{
    // Builds the pixels row by row without padding, low byte first, to match the ByteOrder::Little
    // that the test passes on.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(width) * height * 2);
    for (uint64_t i = 0; i < uint64_t{width} * height; ++i) {
        // The product is taken in 64 bits and bits 16 to 31 are kept. Pixel 0 gives 0 and pixel 1
        // gives 0x9E37, stored as 37 9E. Neighbouring pixels thus differ widely, and a shift by
        // one pixel or one row shows.
        const uint16_t v = static_cast<uint16_t>(i * 2654435761u >> 16);
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    }
    return bytes;
}

TEST_P(UnpackSizes, GivesEveryPixelAsTheModuleShowsIt)
{
    const SizeCase& c = GetParam();
    TempDir dir;
    // The two bytes in front make the picture start at offset 2, so an unpacker that ignored its
    // offset would give wrong colours.
    QByteArray file = "xy" + Pattern(c.width, c.height);
    QBuffer buffer(&file);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QString error;
    const QString png = dir.Path(QStringLiteral("0.png"));
    ASSERT_EQ(UnpackModulePicture(buffer, 2, c.width, c.height, ColorDepth::Rgb565, ByteOrder::Little, png, error),
              UnpackOutcome::Written)
        << error.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(static_cast<int>(c.width), static_cast<int>(c.height)));
    // Walks the source bytes in step with the pixels. It moves on 2 bytes for each pixel and is
    // not reset between rows, since the rows follow each other without gaps.
    const auto* in = reinterpret_cast<const uint8_t*>(file.constData() + 2);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x, in += 2)
            ASSERT_EQ(image.pixel(x, y), ExpandPixel(in, ColorDepth::Rgb565)) << x << ", " << y;
}

// RowOfSeveralBands has rows of 600000 × 2 = 1200000 bytes, and ManyRows has 5000 rows of only 14,
// so both very long rows and very many rows are covered.
INSTANTIATE_TEST_SUITE_P(Sizes, UnpackSizes,
                         ::testing::Values(SizeCase{"OnePixel", 1, 1}, SizeCase{"Small", 3, 2},
                                           SizeCase{"RowOfSeveralBands", 600000, 2}, SizeCase{"ManyRows", 7, 5000}),
                         CaseName());

// A request that must be refused, with the complete message expected for it.
struct RefusalCase {
    const char* name;
    uint64_t fileSize;  // a sparse file of this size
    uint64_t at;
    uint32_t width, height;
    ColorDepth depth;
    const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class UnpackRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UnpackRefusals, WriteNothing)
{
    const RefusalCase& c = GetParam();
    TempDir dir;
    QFile file(dir.Path(QStringLiteral("out.bin")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Sets the length without writing data, which lets a case claim a file of 4 GiB at little cost
    // on file systems with sparse files.
    ASSERT_TRUE(file.resize(static_cast<qint64>(c.fileSize)));
    QString error;
    const QString png = dir.Path(QStringLiteral("0.png"));
    EXPECT_EQ(UnpackModulePicture(file, c.at, c.width, c.height, c.depth, ByteOrder::Little, png, error),
              UnpackOutcome::Failed);
    EXPECT_EQ(error.toStdString(), c.error);
    // The refusal has to come before the PNG is created, or an empty or partial file would be
    // left.
    EXPECT_FALSE(QFile::exists(png));
}

// Each case reaches a different check. In PastTheEnd the picture needs 1 × 2 × 2 = 4 bytes from
// offset 4, which ends at 8 in a file of 7. In WiderThanPng the 2^31 pixels take exactly the 2^32
// bytes of the file, so the range is in order and only the limit on a PNG side refuses it. In
// ByteCountBeyond64Bits the pixel count still fits 64 bits, but three times that count does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnpackRefusals,
    ::testing::Values(
        RefusalCase{"ByteCountBeyond64Bits", 16, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, ColorDepth::Rgb888,
                    "4294967295 x 4294967295 pixels of 3 bytes are more bytes than 64 bits can count"},
        RefusalCase{"PastTheEnd", 7, 4, 1, 2, ColorDepth::Rgb565,
                    "its 4 bytes at 0X00000004 reach past the end of the file (7 bytes)"},
        RefusalCase{"WiderThanPng", uint64_t{1} << 32, 0, 0x80000000u, 1, ColorDepth::Rgb565,
                    "2147483648 x 1 pixels are more than a PNG file can hold (2147483647 a side)"}),
    CaseName());

TEST(Unpack, AZeroPixelPictureWritesNothing)
{
    TempDir dir;
    QByteArray bytes("abcd");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QString error;
    // Offset 4 is the very end of the 4 bytes, which is in range for a picture that needs none.
    // The outcome is Empty and not Failed, so a caller can tell a picture without pixels from an
    // error.
    EXPECT_EQ(UnpackModulePicture(buffer, 4, 0, 3, ColorDepth::Rgb565, ByteOrder::Little, dir.Path(QStringLiteral("0.png")), error),
              UnpackOutcome::Empty);
    EXPECT_FALSE(QFile::exists(dir.Path(QStringLiteral("0.png"))));
}

}  // namespace
