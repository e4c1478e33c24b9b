// SPDX-License-Identifier: MIT
#include "convert/image_services.h"
#include "tests/common/export_fixtures.h"

#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

TEST(ReadPictureSize, ReadsEachFormatsSize)
{
    TempDir dir;
    // The sides differ, so swapped width and height would show.
    const QImage picture = Gradient(13, 7);
    EXPECT_EQ(ReadPictureSize(Save(dir, QStringLiteral("a.bmp"), picture, "BMP")), QSize(13, 7));
    EXPECT_EQ(ReadPictureSize(Save(dir, QStringLiteral("a.jpg"), picture, "JPEG")), QSize(13, 7));
    EXPECT_EQ(ReadPictureSize(Save(dir, QStringLiteral("a.png"), picture, "PNG")), QSize(13, 7));
    // The GIF comes from ready-made bytes because Qt reads that format but does not write it.
    EXPECT_EQ(ReadPictureSize(dir.Write(QStringLiteral("a.gif"), TwoPixelGif())), QSize(2, 1));
}

TEST(ReadPictureSize, FormatComesFromTheContentNotTheName)
{
    TempDir dir;
    const QString png = Save(dir, QStringLiteral("p.png"), Gradient(5, 4), "PNG");
    // PNG bytes under a .jpg name: going by the extension would pick the wrong decoder. The size
    // reader and the full loader must agree on this.
    const QString named = dir.Write(QStringLiteral("really-png.jpg"), TempDir::Read(png));
    EXPECT_EQ(ReadPictureSize(named), QSize(5, 4));
    EXPECT_EQ(LoadPicture(named).size(), QSize(5, 4));
}

TEST(ReadPictureSize, BrokenOrMissingFileIsZero)
{
    TempDir dir;
    // Bad content, an empty file and no file at all give the same answer. It is QSize(0, 0), not a
    // default QSize, which is -1 × -1 and would compare unequal.
    EXPECT_EQ(ReadPictureSize(dir.Write(QStringLiteral("broken.png"), NotAPicture())), QSize(0, 0));
    EXPECT_EQ(ReadPictureSize(dir.Write(QStringLiteral("empty.bmp"), QByteArray())), QSize(0, 0));
    EXPECT_EQ(ReadPictureSize(dir.Path(QStringLiteral("missing.gif"))), QSize(0, 0));
    EXPECT_TRUE(LoadPicture(dir.Path(QStringLiteral("broken.png"))).isNull());
}

TEST(LoadPicture, GivesStraightArgb)
{
    TempDir dir;
    const QString path = Save(dir, QStringLiteral("half.png"), Picture(1, 1, {qRgba(200, 100, 50, 128)}), "PNG");
    const QImage image = LoadPicture(path);
    // Premultiplied storage would hold the red of this half-transparent pixel as about 100 (200 ×
    // 128 / 255) instead of 200.
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), qRgba(200, 100, 50, 128));
}

}  // namespace
