#include "convert/pixel_encoding.h"

#include "convert/image_services.h"

#include <cstring>

namespace {

// (R >> 3) << 11 | (G >> 2) << 5 | B >> 3, straight from 0xAARRGGBB.
inline uint16_t Pack565(QRgb c)
{
    return static_cast<uint16_t>(((c >> 8) & 0xF800u) | ((c >> 5) & 0x07E0u) | ((c >> 3) & 0x001Fu));
}

inline void Encode565(QRgb c, uint8_t* out)
{
    const uint16_t v = Pack565(c);
    out[0] = static_cast<uint8_t>(v & 0xFF);
    out[1] = static_cast<uint8_t>(v >> 8);
}

inline void Encode888(QRgb c, uint8_t* out)
{
    out[0] = static_cast<uint8_t>(qRed(c));
    out[1] = static_cast<uint8_t>(qGreen(c));
    out[2] = static_cast<uint8_t>(qBlue(c));
}

// Restrict: the output never overlaps the picture, which lets the compiler
// keep pixels in registers (and vectorise) across the byte stores.
void EncodeRow565(const QRgb* __restrict row, int width, uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x) {
        const uint16_t v = Pack565(row[x]);
        const uint8_t bytes[2] = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
        std::memcpy(out + 2 * x, bytes, 2);
    }
}

void EncodeRow888(const QRgb* __restrict row, int width, uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x)
        Encode888(row[x], out + 3 * x);
}

void EncodeRowsOf(const QImage& argb, ColorDepth depth, int firstRow, int rowCount, uint8_t* out)
{
    const int width = argb.width();
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(BytesPerPixel(depth));
    for (int y = firstRow; y < firstRow + rowCount; ++y, out += rowBytes) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (depth == ColorDepth::Rgb565)
            EncodeRow565(row, width, out);
        else
            EncodeRow888(row, width, out);
    }
}

// The picture's size and converted length, before any byte is written.
EncodedPicture Measure(const QImage& image, ColorDepth depth)
{
    EncodedPicture result;
    result.width = static_cast<uint32_t>(image.width());
    result.height = static_cast<uint32_t>(image.height());
    result.bytes = ConvertedSize(result.width, result.height, depth);
    return result;
}

}  // namespace

QImage AsStraightArgb(const QImage& image)
{
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

uint64_t ConvertedSize(uint64_t width, uint64_t height, ColorDepth depth)
{
    return width * height * static_cast<uint64_t>(BytesPerPixel(depth));
}

int EncodePixel(QRgb argb, ColorDepth depth, uint8_t* out)
{
    if (depth == ColorDepth::Rgb565) {
        Encode565(argb, out);
        return 2;
    }
    Encode888(argb, out);
    return 3;
}

void EncodeRows(const QImage& image, ColorDepth depth, int firstRow, int rowCount, uint8_t* out)
{
    if (image.isNull() || rowCount <= 0)
        return;
    EncodeRowsOf(AsStraightArgb(image), depth, firstRow, rowCount, out);
}

EncodedPicture EncodeImage(const QImage& image, ColorDepth depth, uint8_t* buffer)
{
    if (image.isNull())
        return {};
    EncodeRowsOf(AsStraightArgb(image), depth, 0, image.height(), buffer);
    return Measure(image, depth);
}

EncodedPicture EncodePicture(const QString& path, ColorDepth depth, uint8_t* buffer, uint64_t capacity)
{
    const QImage image = LoadPicture(path);
    if (image.isNull())
        return {};
    const EncodedPicture result = Measure(image, depth);
    if (result.bytes <= capacity)
        EncodeRowsOf(image, depth, 0, image.height(), buffer);
    return result;
}
