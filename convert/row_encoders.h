// SPDX-License-Identifier: MIT
#pragma once
#include "convert/color_depth.h"

#include <QImage>
#include <array>
#include <cstdint>

// The pixel rows of the formats Qt's decoders give, encoded straight from
// their scanlines into the module's bytes (see pixel_encoding.h). Alpha is
// never used: every pixel's stored colour is encoded.

// (R >> 3) << 11 | (G >> 2) << 5 | B >> 3, straight from 0xAARRGGBB.
inline uint16_t Pack565(QRgb c)
{
    return static_cast<uint16_t>(((c >> 8) & 0xF800u) | ((c >> 5) & 0x07E0u) | ((c >> 3) & 0x001Fu));
}

// What an 8-bit pixel (a palette index or a grey level) becomes at a depth:
// the encoded bytes of each of the 256 values.
struct PixelCodes {
    std::array<uint16_t, 256> rgb565{};            // the 16-bit value
    std::array<std::array<uint8_t, 3>, 256> rgb888{};  // R, G, B
};

// One row of `width` pixels from `row` into `out` (width × bytes per pixel).
// `codes` is read by the 8-bit formats only.
using RowEncoder = void (*)(const uchar* row, int width, const PixelCodes& codes, uint8_t* out);

// The encoder for `format` at `depth`; null for a format without one (the
// caller converts such a picture to ARGB32 first).
RowEncoder RowEncoderFor(QImage::Format format, ColorDepth depth);

// The codes of an Indexed8 or Grayscale8 picture, the colours Qt's own
// conversion to ARGB32 gives: the colour table (an empty table is a grey
// ramp, indices past its end are black), or grey levels.
PixelCodes PixelCodesFor(const QImage& image, ColorDepth depth);
