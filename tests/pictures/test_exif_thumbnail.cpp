// SPDX-License-Identifier: MIT
#include "pictures/exif_thumbnail.h"
#include "tests/common/temp_dir.h"
#include "tests/pictures/exif_fixture.h"
#include "tests/pictures/pictures_fixture.h"

#include <QImageReader>

// Builds JPEG files in memory with an embedded picture that differs from the main one in size and
// colour, and checks that the reader returns the embedded one, or a null image where there is none
// to be had.
TEST(ExifThumbnail, IsReadFromTheSecondDirectory)
{
    TempDir dir;
    const QByteArray file = JpegWithExifThumbnail({320, 240}, Qt::red, JpegOf({40, 30}, Qt::blue));
    const QString path = dir.Write(QStringLiteral("camera.jpg"), file);
    // The picture itself still reads as before.
    EXPECT_EQ(QImageReader(path).size(), QSize(320, 240));
    const QImage thumb = ReadExifThumbnail(path);
    ASSERT_EQ(thumb.size(), QSize(40, 30));
    // JPEG is lossy, so the middle pixel is compared with a tolerance of 8 per channel.
    EXPECT_TRUE(Near(QColor(thumb.pixel(20, 15)), Qt::blue, 8));
}

TEST(ExifThumbnail, NoneInFilesWithoutOne)
{
    // The embedded data starts at byte 12, after the markers, the length and the Exif tag. Cutting
    // at 40 keeps only the first of the second directory's two entries; cutting at 25 loses the
    // last byte of the link to that directory.
    const QByteArray withExif = JpegWithExifThumbnail({32, 24}, Qt::red, JpegOf({8, 6}, Qt::blue));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a JPEG without EXIF", JpegOf({32, 24}, Qt::red)},
        {"no JPEG", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"empty", QByteArray()},
        {"cut inside the EXIF block", withExif.left(40)},
        {"cut inside the first directory", withExif.left(4 + 10 + 8 + 3)},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(ExifThumbnailOf(c.bytes).isNull()) << c.what;
    // The uncut bytes do give a picture, so the nulls above come from the cuts.
    EXPECT_FALSE(ExifThumbnailOf(withExif).isNull());
}

// Cameras and editors put other segments first, XMP among them (also APP1).
TEST(ExifThumbnail, IsFoundBehindOtherSegments)
{
    TempDir dir;
    const QByteArray exif = JpegWithExifThumbnail({64, 48}, Qt::red, JpegOf({16, 12}, Qt::blue));
    // The explicit length keeps the text after the embedded zero byte.
    const QByteArray xmpBody("http://ns.adobe.com/xap/1.0/\0<x/>", 33);
    QByteArray xmp("\xFF\xE1", 2);
    xmp += char(0);
    // The segment length counts its own two bytes: 33 + 2 = 35, which fits the low byte.
    xmp += char(xmpBody.size() + 2);
    xmp += xmpBody;
    // Goes in right after the two-byte start marker, ahead of the EXIF segment.
    const QString path = dir.Write(QStringLiteral("xmp.jpg"), exif.left(2) + xmp + exif.mid(2));
    const QImage thumb = ReadExifThumbnail(path);
    ASSERT_EQ(thumb.size(), QSize(16, 12));
    EXPECT_TRUE(Near(QColor(thumb.pixel(8, 6)), Qt::blue, 8));
}
