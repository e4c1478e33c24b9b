// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion_options.h"
#include "convert/pixel_format.h"

// A conversion: the target pixel format and the options. A format alone is
// its plain conversion.
struct Conversion {
    PixelFormat format = PixelFormat::Rgb565;
    ConversionOptions options;

    Conversion() = default;
    Conversion(PixelFormat f, const ConversionOptions& o = {}) : format(f), options(o) {}  // NOLINT: implicit

    bool operator==(const Conversion&) const = default;

    // True when the options change nothing for this format: the plain
    // conversion's fast path applies.
    bool IsPlain() const
    {
        return (options.dithering == Dithering::None || !HasReducedChannels(format)) && !options.background &&
               (options.byteOrder == ByteOrder::Little || FormatInfo(format).wordBytes == 0);
    }
    // The same conversion for the module, which takes little-endian only.
    Conversion ForModule() const
    {
        Conversion c = *this;
        c.options.byteOrder = ByteOrder::Little;
        return c;
    }
};
