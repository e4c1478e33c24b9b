// SPDX-License-Identifier: MIT
#include "convert/pixel_encoding.h"

#include "convert/picture_encoder.h"

namespace {

// The picture's size and converted length, before any byte is written.
EncodedPicture Measure(const QImage& image, PixelFormat depth)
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

std::optional<uint64_t> CheckedConvertedSize(uint64_t width, uint64_t height, PixelFormat depth)
{
    uint64_t pixels = 0, bytes = 0;
    if (__builtin_mul_overflow(width, height, &pixels)
        || __builtin_mul_overflow(pixels, static_cast<uint64_t>(BytesPerPixel(depth)), &bytes))
        return std::nullopt;
    return bytes;
}

uint64_t ConvertedSize(uint64_t width, uint64_t height, PixelFormat depth)
{
    return CheckedConvertedSize(width, height, depth).value_or(UINT64_MAX);
}

int EncodePixel(QRgb argb, PixelFormat format, uint8_t* out)
{
    FormatInfo(format).pack(argb, out);
    return BytesPerPixel(format);
}

EncodedPicture EncodeImage(const QImage& image, const Conversion& settings, uint8_t* buffer)
{
    if (image.isNull())
        return {};
    PictureEncoder encoder(image, settings);
    encoder.EncodeNext(encoder.Height(), buffer);
    return Measure(image, settings.format);
}
