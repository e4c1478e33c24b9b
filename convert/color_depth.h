// SPDX-License-Identifier: MIT
#pragma once

// The module's colour depths. The value is the depth's place in the window's
// colour-depth list: 0 = 16-bit RGB565, stored low byte first; 1 = 24-bit,
// bytes R, G, B.
enum class ColorDepth { Rgb565 = 0, Rgb888 = 1 };

// Every depth, in the list's order.
inline constexpr ColorDepth kColorDepths[] = {ColorDepth::Rgb565, ColorDepth::Rgb888};

constexpr int BytesPerPixel(ColorDepth depth) { return depth == ColorDepth::Rgb888 ? 3 : 2; }
constexpr int BitsPerPixel(ColorDepth depth) { return 8 * BytesPerPixel(depth); }

// The depth at `index` of the colour-depth list. An index outside it (a list
// with nothing selected) is the first depth, 16-bit.
constexpr ColorDepth DepthAtIndex(int index)
{
    for (const ColorDepth depth : kColorDepths)
        if (static_cast<int>(depth) == index)
            return depth;
    return ColorDepth::Rgb565;
}
constexpr int DepthIndex(ColorDepth depth) { return static_cast<int>(depth); }
