// SPDX-License-Identifier: MIT
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QImage>

// Photos with an EXIF orientation, made in the test: a JPEG written by Qt
// with an EXIF segment of one orientation tag put in by hand.
namespace orientation_fixtures {

// The EXIF segment (APP1) holding only the orientation tag, big-endian TIFF.
inline QByteArray ExifOrientationSegment(int orientation)
{
    QByteArray tiff = QByteArray::fromHex("4d4d002a00000008"     // "MM", 42, first directory at 8
                                          "0001"                 // one entry
                                          "011200030000000100");  // orientation, SHORT, one value
    tiff += static_cast<char>(orientation);
    tiff += QByteArray::fromHex("0000" "00000000");  // the value's padding, no next directory
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = static_cast<int>(body.size()) + 2;
    return QByteArray::fromHex("ffe1") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xFF) + body;
}

// A grey JPEG 16 × 8, the left half black and the right half white (whole
// 8 × 8 blocks of one value, which decode exactly), with the EXIF
// orientation `orientation` (no EXIF for 0).
inline QByteArray HalvesJpeg(int orientation)
{
    QImage image(16, 8, QImage::Format_Grayscale8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            image.scanLine(y)[x] = x < 8 ? 0 : 255;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    if (orientation != 0)
        jpeg.insert(2, ExifOrientationSegment(orientation));  // right after the start of image
    return jpeg;
}

}  // namespace orientation_fixtures
