// SPDX-License-Identifier: MIT
#pragma once
#include "convert/color_depth.h"

#include <QString>
#include <cstdint>
#include <optional>

// How pictures become module pixels. Every field at its default gives the
// plain conversion: the stored colour of every pixel cut to the depth's
// bits, 16-bit pixels stored low byte first.

// Dithering among the levels a 16-bit channel shows (none at 24 bits).
enum class Dithering { None, Diffusion, Ordered };

// Byte order of 16-bit pixels in exported files. The module itself takes
// little-endian only, so downloads always use Little.
enum class ByteOrder { Little, Big };

struct ConversionSettings {
    ColorDepth depth = ColorDepth::Rgb565;
    Dithering dithering = Dithering::None;
    // Transparent pixels composited onto this colour (0xRRGGBB); none keeps
    // the stored colour.
    std::optional<uint32_t> background;
    ByteOrder byteOrder = ByteOrder::Little;

    bool operator==(const ConversionSettings&) const = default;

    // True when the options (not the depth) change nothing: the plain
    // conversion's fast path applies.
    bool IsPlain() const
    {
        return (dithering == Dithering::None || depth == ColorDepth::Rgb888) && !background &&
               (byteOrder == ByteOrder::Little || depth == ColorDepth::Rgb888);
    }
    // The same settings for the module, which takes little-endian only.
    ConversionSettings ForModule() const
    {
        ConversionSettings s = *this;
        s.byteOrder = ByteOrder::Little;
        return s;
    }
};

// The plain conversion at `depth`.
inline ConversionSettings PlainConversion(ColorDepth depth)
{
    ConversionSettings settings;
    settings.depth = depth;
    return settings;
}

// Names as the command line, the settings file and the window use them:
// "16", "24"; "none", "diffusion", "ordered"; "little", "big"; "RRGGBB" (hex
// digits).
QString DepthName(ColorDepth depth);
std::optional<ColorDepth> ParseDepth(const QString& name);
QString DitheringName(Dithering dithering);
std::optional<Dithering> ParseDithering(const QString& name);
QString ByteOrderName(ByteOrder order);
std::optional<ByteOrder> ParseByteOrder(const QString& name);
QString BackgroundName(uint32_t rgb);
std::optional<uint32_t> ParseBackground(const QString& text);
