// SPDX-License-Identifier: MIT
#pragma once
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

// JPEG bytes of one colour.
inline QByteArray JpegOf(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 95);
    return bytes;
}

// A JPEG of `size` in `colour` whose EXIF block (little-endian TIFF: an empty
// first directory, then one with the embedded picture's offset and length)
// holds `thumbnail`.
inline QByteArray JpegWithExifThumbnail(QSize size, QColor colour, const QByteArray& thumbnail)
{
    const auto u16 = [](quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; };
    const auto u32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
    QByteArray tiff = QByteArray("II*\0", 4) + u32(8);
    tiff += u16(0) + u32(14);                                   // first directory at 8: no entries
    tiff += u16(2);                                             // second directory at 14
    tiff += u16(0x0201) + u16(4) + u32(1) + u32(14 + 2 + 24 + 4);  // where the JPEG starts
    tiff += u16(0x0202) + u16(4) + u32(1) + u32(quint32(thumbnail.size()));
    tiff += u32(0);
    tiff += thumbnail;
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment += char((body.size() + 2) >> 8);
    segment += char((body.size() + 2) & 0xFF);
    segment += body;
    const QByteArray main = JpegOf(size, colour);
    return main.left(2) + segment + main.mid(2);
}
