// SPDX-License-Identifier: MIT
#pragma once
#include "convert/pixel_format.h"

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

// What an 8-bit pixel (a palette index or a grey level) becomes in a pixel
// format: the encoded bytes of each of the 256 values, the first byte in the
// low bits.
struct PixelCodes {
    std::array<uint32_t, 256> bytes{};
};

// The fast row encoders of the table's formats, by source format.
RowEncoder Rgb565RowEncoder(QImage::Format source);
RowEncoder Rgb888RowEncoder(QImage::Format source);
RowEncoder Argb8888RowEncoder(QImage::Format source);
RowEncoder Argb8565RowEncoder(QImage::Format source);

// The encoder of rows of `source` into `format`; null for a source without
// one (the caller converts such a picture to ARGB32 first).
inline RowEncoder RowEncoderFor(QImage::Format source, PixelFormat format)
{
    const auto encoders = FormatInfo(format).rowEncoder;
    return encoders ? encoders(source) : nullptr;
}

// The codes of an Indexed8 or Grayscale8 picture, the colours Qt's own
// conversion to ARGB32 gives: the colour table (an empty table is a grey
// ramp, indices past its end are transparent black), or grey levels.
PixelCodes PixelCodesFor(const QImage& image, PixelFormat format);
