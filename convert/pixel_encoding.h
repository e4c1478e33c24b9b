// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

// Pictures encoded in a pixel format (see PixelFormatInfo). Pixels row by row
// from the top, left to right, no padding.

// width × height × bytes per pixel, without wrapping: a count beyond 64
// bits gives UINT64_MAX (see CheckedConvertedSize).
uint64_t ConvertedSize(uint64_t width, uint64_t height, PixelFormat depth);
// The same, or nothing when the count does not fit 64 bits: for sizes read
// from a file, which may be anything.
std::optional<uint64_t> CheckedConvertedSize(uint64_t width, uint64_t height, PixelFormat depth);

// `image` in a layout EncodePixel can read directly: straight ARGB with the
// colour bits in place. ARGB32 and RGB32 (alpha 0xFF) are returned as they
// are; anything else (premultiplied, indexed, ...) is converted.
QImage AsStraightArgb(const QImage& image);

// Writes the bytes of one straight-ARGB pixel into `out` (the format's pack);
// returns the byte count.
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
