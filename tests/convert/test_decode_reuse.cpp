// SPDX-License-Identifier: MIT
// Decoding into the memory of the picture before: only when the picture has
// its size and format and the decoder fills every pixel, and the pixels are
// those of a fresh decoding whatever came before.
#include "convert/gif_writer.h"
#include "convert/image_services.h"
#include "convert/ordered_pictures.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"
#include "tests/common/export_fixtures.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

using namespace export_fixtures;

namespace {

// Half the pixels transparent (stored colour kept), the others opaque.
QImage HalfTransparent(int width, int height, int seed)
{
    QImage image = Gradient(width, height, seed);
    for (int y = 0; y < height; ++y)
        for (int x = (y & 1); x < width; x += 2)
            image.setPixel(x, y, image.pixel(x, y) & 0x00FFFFFFu);
    return image;
}

// Pictures of two sizes and several formats, equal sizes next to each other
// and apart; one that cannot be read.
QStringList MixedList(const TempDir& dir)
{
    QImage grey(6, 4, QImage::Format_Grayscale8);
    grey.fill(0x55);
    return {Save(dir, QStringLiteral("a.png"), HalfTransparent(6, 4, 1), "PNG"),
            Save(dir, QStringLiteral("b.png"), HalfTransparent(6, 4, 2), "PNG"),
            dir.Write(QStringLiteral("f.gif"), EncodeGif(HalfTransparent(6, 4, 5))),
            Save(dir, QStringLiteral("c.jpg"), Gradient(5, 3, 3), "JPEG"),
            Save(dir, QStringLiteral("d.png"), Gradient(6, 4, 4).convertToFormat(QImage::Format_RGB32), "PNG"),
            dir.Write(QStringLiteral("e.png"), "not a picture"),
            Save(dir, QStringLiteral("g.png"), grey, "PNG"),
            Save(dir, QStringLiteral("h.bmp"), Gradient(6, 4, 6), "BMP"),
            Save(dir, QStringLiteral("i.png"), HalfTransparent(6, 4, 7), "PNG")};
}

QImage AsArgb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

TEST(DecodePicture, GivesTheLoadedPixelsWhateverWasDecodedBefore)
{
    TempDir dir;
    QImage image;
    for (const QString& path : MixedList(dir)) {
        const QImage loaded = LoadPicture(path);
        EXPECT_EQ(DecodePicture(path, image), !loaded.isNull()) << path.toStdString();
        EXPECT_EQ(AsArgb(image), loaded) << path.toStdString();
    }
}

// An image over memory of the test's own shows where the decoder wrote.
struct OwnMemory {
    std::vector<QRgb> pixels;
    QImage image;
    OwnMemory(int width, int height, QImage::Format format)
        : pixels(static_cast<size_t>(width * height), 0x12345678u),
          image(reinterpret_cast<uchar*>(pixels.data()), width, height, format)
    {
    }
};

TEST(DecodePicture, DecodesIntoThePicturesMemoryWhenSizeAndFormatMatch)
{
    TempDir dir;
    const QImage picture = HalfTransparent(6, 4, 9);
    const QString path = Save(dir, QStringLiteral("a.png"), picture, "PNG");
    OwnMemory memory(6, 4, QImage::Format_ARGB32);
    ASSERT_TRUE(DecodePicture(path, memory.image));
    EXPECT_EQ(memory.image.constBits(), reinterpret_cast<const uchar*>(memory.pixels.data()));
    EXPECT_EQ(memory.pixels[1], picture.pixel(1, 0));
}

TEST(DecodePicture, NeverDecodesIntoMemoryOfAnotherSizeFormatOrDecoder)
{
    TempDir dir;
    const QImage picture = HalfTransparent(6, 4, 9);
    struct Case {
        QString path;
        int width;
        QImage::Format format;
    };
    const Case cases[] = {
        {Save(dir, QStringLiteral("a.png"), picture, "PNG"), 6, QImage::Format_RGB32},  // another format
        {Save(dir, QStringLiteral("b.png"), picture, "PNG"), 7, QImage::Format_ARGB32},  // another size
        // Only the PNG and JPEG decoders are known to write every pixel.
        {dir.Write(QStringLiteral("c.gif"), EncodeGif(picture)), 6, QImage::Format_ARGB32},
    };
    for (const Case& c : cases) {
        OwnMemory memory(c.width, 4, c.format);
        ASSERT_TRUE(DecodePicture(c.path, memory.image)) << c.path.toStdString();
        EXPECT_NE(memory.image.constBits(), reinterpret_cast<const uchar*>(memory.pixels.data()));
        EXPECT_EQ(memory.pixels, std::vector<QRgb>(memory.pixels.size(), 0x12345678u)) << c.path.toStdString();
        EXPECT_EQ(AsArgb(memory.image), LoadPicture(c.path)) << c.path.toStdString();
    }
}

// One picture in flight at a time: every picture is decoded into the memory
// the one before left; three: into that of one of those before; and with a
// budget that leaves no room for memory waiting idle, what waits is dropped.
TEST(OrderedPictures, PicturesDecodedIntoReusedMemoryMatchFreshOnes)
{
    TempDir dir;
    const QStringList paths = MixedList(dir);
    for (const PictureLimits limits : {PictureLimits{1, 1000}, PictureLimits{3, 1000}, PictureLimits{3, 1}}) {
        OrderedPictures pictures(
            paths,
            [](PreparedPicture& p) {
                EXPECT_TRUE(p.bytes.empty()) << "the bytes of the picture before are left";
                p.bytes = "x";
            },
            [](int) { return uint64_t{1}; }, limits);
        PreparedPicture picture;
        int count = 0;
        while (pictures.Next(picture)) {
            const QImage loaded = LoadPicture(paths.at(picture.index));
            EXPECT_EQ(AsArgb(picture.image), loaded) << paths.at(picture.index).toStdString();
            EXPECT_EQ(picture.size, loaded.isNull() ? QSize(0, 0) : loaded.size());
            ++count;
        }
        EXPECT_EQ(count, paths.size());
    }
}

TEST(WriteRawBinary, MixedSizesAndFormatsGiveEachPicturesOwnBytes)
{
    TempDir dir;
    const QStringList paths = MixedList(dir);
    for (const PixelFormat depth : AllPixelFormats()) {
        QByteArray expected;
        for (const QString& path : paths) {
            const QImage image = LoadPicture(path);
            QByteArray bytes(static_cast<qsizetype>(ConvertedSize(image.width(), image.height(), depth)), '\0');
            EncodeImage(image, depth, reinterpret_cast<uint8_t*>(bytes.data()));
            expected += bytes;
        }
        const QString out = dir.Path(QStringLiteral("out.bin"));
        ASSERT_TRUE(WriteRawBinary(paths, depth, out).ok);
        EXPECT_EQ(TempDir::Read(out), expected);
    }
}

}  // namespace
