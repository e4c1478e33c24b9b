// SPDX-License-Identifier: MIT
#include "convert/pixel_encoding.h"

#include "convert/image_services.h"
#include "convert/picture_encoder.h"
#include "convert/row_encoders.h"

namespace {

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

std::optional<uint64_t> CheckedConvertedSize(uint64_t width, uint64_t height, ColorDepth depth)
{
    uint64_t pixels = 0, bytes = 0;
    if (__builtin_mul_overflow(width, height, &pixels)
        || __builtin_mul_overflow(pixels, static_cast<uint64_t>(BytesPerPixel(depth)), &bytes))
        return std::nullopt;
    return bytes;
}

uint64_t ConvertedSize(uint64_t width, uint64_t height, ColorDepth depth)
{
    return CheckedConvertedSize(width, height, depth).value_or(UINT64_MAX);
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

EncodedPicture EncodeImage(const QImage& image, ColorDepth depth, uint8_t* buffer)
{
    return EncodeImage(image, PlainConversion(depth), buffer);
}

EncodedPicture EncodeImage(const QImage& image, const ConversionSettings& settings, uint8_t* buffer)
{
    if (image.isNull())
        return {};
    PictureEncoder encoder(image, settings);
    encoder.EncodeNext(encoder.Height(), buffer);
    return Measure(image, settings.depth);
}

EncodedPicture EncodePicture(const QString& path, ColorDepth depth, uint8_t* buffer, uint64_t capacity)
{
    QImage image;
    if (!DecodePicture(path, image))
        return {};
    const EncodedPicture result = Measure(image, depth);
    if (result.bytes <= capacity)
        EncodeImage(image, depth, buffer);
    return result;
}
