// SPDX-License-Identifier: MIT
#pragma once
#include "convert/color_depth.h"
#include "convert/conversion_settings.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>

// The module's pixel encodings (see ColorDepth). Pixels row by row from the
// top, left to right, no padding.

// width × height × bytes per pixel, without wrapping: a count beyond 64
// bits gives UINT64_MAX (see CheckedConvertedSize).
uint64_t ConvertedSize(uint64_t width, uint64_t height, ColorDepth depth);
// The same, or nothing when the count does not fit 64 bits: for sizes read
// from a file, which may be anything.
std::optional<uint64_t> CheckedConvertedSize(uint64_t width, uint64_t height, ColorDepth depth);

// `image` in a layout EncodePixel can read directly: straight ARGB with the
// colour bits in place. ARGB32 and RGB32 (alpha 0xFF) are returned as they
// are; anything else (premultiplied, indexed, ...) is converted.
QImage AsStraightArgb(const QImage& image);

// Writes the 2 or 3 bytes of one straight-ARGB pixel into `out`; returns the
// byte count.
int EncodePixel(QRgb argb, ColorDepth depth, uint8_t* out);

struct EncodedPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t bytes = 0;  // ConvertedSize; 0 for a picture that cannot be read
};

// Encodes a decoded picture, in any format, into `buffer` (at least
// ConvertedSize bytes); see PictureEncoder for encoding it in bands.
EncodedPicture EncodeImage(const QImage& image, ColorDepth depth, uint8_t* buffer);
// The same with every option of `settings` (see PictureEncoder).
EncodedPicture EncodeImage(const QImage& image, const ConversionSettings& settings, uint8_t* buffer);

// Loads and encodes the file at `path` into `buffer`, which holds `capacity`
// bytes. When the picture needs more than `capacity`, nothing is written and
// the result still tells its size (the caller then sizes a larger buffer).
EncodedPicture EncodePicture(const QString& path, ColorDepth depth, uint8_t* buffer, uint64_t capacity);
