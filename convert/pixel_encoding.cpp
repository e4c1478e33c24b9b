// SPDX-License-Identifier: MIT
#include "convert/pixel_encoding.h"

#include "convert/picture_encoder.h"

#include <algorithm>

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
    // RGB32 passes unconverted because Qt keeps its top byte at 0xFF, which reads as opaque. The
    // returned QImage shares its pixels with the argument.
    if (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::optional<StoredLayout> StoredLayoutOf(uint64_t width, uint64_t height, PixelFormat format)
{
    const PixelFormatInfo& info = FormatInfo(format);
    StoredLayout layout;
    // An empty picture takes no bytes at all, not even the palette of an indexed format.
    if (width == 0 || height == 0)
        return layout;
    const auto bits = static_cast<uint64_t>(info.bitsPerPixel);
    switch (info.layout) {
    case PixelLayout::Pages:
        layout.rowBytes = width;
        // Rounded up without adding to the height first, which could overflow: 20 rows make 2 full
        // pages and 1 partial one.
        layout.rows = height / 8 + (height % 8 ? 1 : 0);
        layout.pixelRowsPerRow = 8;
        break;
    case PixelLayout::Indexed:
        // Four bytes for each of the 2^bits entries: 64 bytes at 4 bits, 1024 at 8. The indexes
        // themselves are then laid out as ordinary rows.
        layout.paletteBytes = uint64_t{4} << bits;
        [[fallthrough]];
    case PixelLayout::Rows: {
        // Whole bytes a pixel, or 8 / bits pixels a byte, the last one padded.
        if (bits % 8 == 0) {
            if (__builtin_mul_overflow(width, bits / 8, &layout.rowBytes))
                return std::nullopt;
        } else {
            // The bits must divide 8 here; 12, say, would make perByte 0. At 4 bits, 5 pixels take
            // 3 bytes.
            const uint64_t perByte = 8 / bits;
            layout.rowBytes = width / perByte + (width % perByte ? 1 : 0);
        }
        layout.rows = height;
        break;
    }
    }
    // `total` serves the check alone: once it passes, callers may add the palette and pixel bytes
    // without testing again.
    uint64_t pixels = 0, total = 0;
    if (__builtin_mul_overflow(layout.rowBytes, layout.rows, &pixels)
        || __builtin_add_overflow(pixels, layout.paletteBytes, &total))
        return std::nullopt;
    return layout;
}

std::optional<uint64_t> CheckedConvertedSize(uint64_t width, uint64_t height, PixelFormat depth)
{
    const std::optional<StoredLayout> layout = StoredLayoutOf(width, height, depth);
    if (!layout)
        return std::nullopt;
    return layout->paletteBytes + layout->PixelBytes();
}

uint64_t HeldBytesPerPixel(PixelFormat format)
{
    const uint64_t bytes = static_cast<uint64_t>(std::max(1, BytesPerPixel(format)));
    return IsIndexed(format) ? bytes + 5 : bytes;
}

uint64_t ConvertedSize(uint64_t width, uint64_t height, PixelFormat depth)
{
    // A size that does not fit becomes the largest value, so a comparison with a limit finds it
    // too large.
    return CheckedConvertedSize(width, height, depth).value_or(UINT64_MAX);
}

int EncodePixel(QRgb argb, PixelFormat format, uint8_t* out)
{
    const PixelFormatInfo& info = FormatInfo(format);
    info.pack(argb, out);
    // An indexed format reports 4, the length of a palette entry and not of an index; a format
    // under 8 bits reports 1.
    return info.layout == PixelLayout::Indexed ? 4 : std::max(1, info.bitsPerPixel / 8);
}

EncodedPicture EncodeImage(const QImage& image, const Conversion& settings, uint8_t* buffer)
{
    if (image.isNull())
        return {};
    PictureEncoder encoder(image, settings);
    const std::span<const uint8_t> palette = encoder.Palette();
    // The palette goes first and the pixels right behind it, as StoredLayoutOf counts them. The
    // caller must provide room for both, as the length of `buffer` is not known here.
    std::copy(palette.begin(), palette.end(), buffer);
    encoder.EncodeNext(encoder.RowsLeft(), buffer + palette.size());
    return Measure(image, settings.format);
}
