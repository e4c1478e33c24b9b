// SPDX-License-Identifier: MIT
#pragma once
#include "tests/common/temp_dir.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <vector>

// Byte arrays print as text in failure messages (fixtures are mostly text).
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << '"';
    for (char c : bytes) {
        if (c == '\r')
            *os << "\\r";
        else if (c == '\n')
            *os << "\\n\n";
        else
            *os << c;
    }
    *os << '"';
}

// Small pictures with known pixels, saved in the formats the exports read.
namespace export_fixtures {

constexpr QRgb kOrange = 0xFFFF8040;  // R 0xFF, G 0x80, B 0x40: RGB565 0xFC08
constexpr QRgb kWhite = 0xFFFFFFFF;

// A picture of `width` × `height` from its pixels row by row.
inline QImage Picture(int width, int height, const std::vector<QRgb>& pixels)
{
    QImage image(width, height, QImage::Format_ARGB32);
    auto it = pixels.begin();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, it == pixels.end() ? 0xFF000000 : *it++);
    return image;
}

// A picture of one colour whose pixels differ by position, so that any
// reordering shows: R = x, G = y, B = seed.
inline QImage Gradient(int width, int height, int seed = 0)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, seed & 255));
    return image;
}

// The bytes of a PNG file of one colour, for a fixture written as it is.
inline QByteArray SolidPng(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QString Save(const TempDir& dir, const QString& name, const QImage& image, const char* format = nullptr)
{
    const QString path = dir.Path(name);
    if (!image.save(path, format))
        throw std::runtime_error("cannot save fixture " + path.toStdString());
    return path;
}

// GIF89a, 2 × 1, palette orange, white: pixels (orange, white). Written by hand
// because Qt has no GIF writer.
inline QByteArray TwoPixelGif()
{
    static const unsigned char bytes[] = {
        'G', 'I', 'F', '8', '9', 'a', 0x02, 0x00, 0x01, 0x00, 0x91, 0x00, 0x00,  // screen 2 × 1, 4 colours
        0xFF, 0x80, 0x40, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // palette
        0x2C, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x00,              // image 2 × 1 at 0, 0
        0x02, 0x02, 0x44, 0x0A, 0x00,                                            // LZW: clear, 0, 1, end
        0x3B};
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

inline QByteArray NotAPicture() { return QByteArray("\x89PNG\r\n\x1a\n this is not really a picture"); }

inline QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

}  // namespace export_fixtures
