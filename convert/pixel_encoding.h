// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

// Pictures encoded in a pixel format (see PixelFormatInfo and PixelLayout).
// Pixels row by row from the top, left to right, no padding between pixels
// of whole bytes; rows of bits end on a whole byte.

// Where a picture's bytes lie: the palette (indexed formats), then `rows`
// stored rows of `rowBytes` each. A stored row is one row of pixels, or in
// Pages layout one page of 8. A picture without pixels has no bytes at all,
// not even a palette. The one place sizes are worked out.
struct StoredLayout {
    uint64_t paletteBytes = 0;
    uint64_t rowBytes = 0;
    uint64_t rows = 0;
    int pixelRowsPerRow = 1;  // 8 in Pages layout

    uint64_t PixelBytes() const { return rowBytes * rows; }
};
// Nothing when a count does not fit 64 bits.
std::optional<StoredLayout> StoredLayoutOf(uint64_t width, uint64_t height, PixelFormat format);

// The whole picture's bytes (see StoredLayout), without wrapping: a count
// beyond 64 bits gives UINT64_MAX (see CheckedConvertedSize). For formats of
// whole bytes width × height × bytes per pixel.
uint64_t ConvertedSize(uint64_t width, uint64_t height, PixelFormat depth);
// The same, or nothing when the count does not fit 64 bits: for sizes read
// from a file, which may be anything.
std::optional<uint64_t> CheckedConvertedSize(uint64_t width, uint64_t height, PixelFormat depth);

// What encoding holds a pixel in, beyond the decoded picture, for memory
// budgets: its encoded bytes (1 for the formats of bits, a whole byte being
// the least a guess should take), for the indexed formats also a straight
// ARGB copy and an index byte.
uint64_t HeldBytesPerPixel(PixelFormat format);

// `image` in a layout EncodePixel can read directly: straight ARGB with the
// colour bits in place. ARGB32 and RGB32 (alpha 0xFF) are returned as they
// are; anything else (premultiplied, indexed, ...) is converted.
QImage AsStraightArgb(const QImage& image);

// Writes the bytes of one straight-ARGB pixel into `out` (the format's pack);
// returns the byte count (for the formats of bits see PixelFormatInfo::pack:
// 1 for mono, 4 for a palette entry).
int EncodePixel(QRgb argb, PixelFormat depth, uint8_t* out);

struct EncodedPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t bytes = 0;  // ConvertedSize; 0 for a picture that cannot be read
};

// Encodes a decoded picture, in any format, into `buffer` (at least
// ConvertedSize bytes) with every option of `conversion` (see PictureEncoder,
// also for encoding it in bands).
EncodedPicture EncodeImage(const QImage& image, const Conversion& conversion, uint8_t* buffer);
