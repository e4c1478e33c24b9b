// SPDX-License-Identifier: MIT
#include "convert/picture_decoding.h"

#include "convert/module_view.h"
#include "convert/pixel_encoding.h"

#include <algorithm>

// Turns stored picture bytes back into straight ARGB pixels. DecodePicture reads the palette, if
// the layout has one, then hands each pixel row to DecodePixels, which takes one of three paths: a
// bit from each column byte, codes packed within bytes, or whole bytes a pixel. SpanBytes measures
// a run of pixels by the same packing. No buffer lengths are passed, so the caller must supply
// enough bytes.
void DecodePalette(const uint8_t* bytes, PixelFormat format, QRgb* palette)
{
    const int entries = 1 << BitsPerPixel(format);
    for (int i = 0; i < entries; ++i)
        palette[i] = FormatInfo(PixelFormat::Argb8888).unpack(bytes + 4 * i);
}

uint64_t SpanBytes(uint64_t count, PixelFormat format)
{
    const PixelFormatInfo& info = FormatInfo(format);
    if (info.layout == PixelLayout::Pages)
        return count;
    const auto bits = static_cast<uint64_t>(info.bitsPerPixel);
    // A last byte only partly used counts whole: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
    return bits % 8 == 0 ? count * (bits / 8) : (count * bits + 7) / 8;
}

void DecodePixels(const uint8_t* bytes, uint64_t count, PixelFormat format, ByteOrder order, const QRgb* palette,
                  int pageRow, QRgb* out)
{
    const PixelFormatInfo& info = FormatInfo(format);
    if (info.layout == PixelLayout::Pages) {
        for (uint64_t x = 0; x < count; ++x)
            out[x] = bytes[x] >> pageRow & 1 ? 0xFFFFFFFFu : 0xFF000000u;
        return;
    }
    const int bits = info.bitsPerPixel;
    if (info.layout == PixelLayout::Indexed || bits < 8) {
        // Most significant bits first: pixel x is at bit 8 - bits - (x mod
        // pixels a byte) * bits of its byte.
        const unsigned mask = (1u << bits) - 1;
        const int perByte = 8 / bits;
        for (uint64_t x = 0; x < count; ++x) {
            // With 2 bits, pixel 5 lies in byte 1, shifted down by 8 - 2 - 1 * 2 = 4; with 8-bit
            // indices the shift is 0.
            const unsigned code = bytes[x / perByte] >> (8 - bits - static_cast<int>(x % perByte) * bits) & mask;
            if (info.layout == PixelLayout::Indexed)
                out[x] = palette[code];
            else {
                const auto low = static_cast<uint8_t>(code);
                out[x] = info.unpack(&low);
            }
        }
        return;
    }
    const int n = bits / 8;
    for (uint64_t x = 0; x < count; ++x, bytes += n)
        out[x] = ExpandPixel(bytes, format, order);
}

QImage DecodePicture(const uint8_t* bytes, int width, int height, PixelFormat format, ByteOrder order)
{
    // Clamped first, since a negative size cast to unsigned would become huge.
    const std::optional<StoredLayout> layout = StoredLayoutOf(static_cast<uint64_t>(std::max(width, 0)),
                                                              static_cast<uint64_t>(std::max(height, 0)), format);
    if (!layout || layout->rows == 0)
        return {};
    QRgb palette[256] = {};
    if (layout->paletteBytes)
        DecodePalette(bytes, format, palette);
    bytes += layout->paletteBytes;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // With 8 pixel rows a page, y = 13 reads bit 5 of page 1.
        const int row = y / layout->pixelRowsPerRow;
        DecodePixels(bytes + static_cast<uint64_t>(row) * layout->rowBytes, static_cast<uint64_t>(width), format,
                     order, palette, y % layout->pixelRowsPerRow, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    return image;
}
