// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QList>
#include <cstdint>
#include <vector>

// A picture reduced to a palette of at most 256 entries, as GIF stores it.
struct PalettedImage {
    int width = 0;
    int height = 0;
    QList<QRgb> palette;           // opaque colours; the transparent entry is extra
    int transparentIndex = -1;     // == palette.size() when used, -1 otherwise
    std::vector<uint8_t> indices;  // width * height, row by row
};

// Pixels with alpha below 128 map to the transparent index. A picture with
// few enough colours (256, or 255 with transparency) keeps them exactly;
// otherwise the palette comes from a median cut of the colours and the
// picture is error-diffused onto it.
PalettedImage QuantizeImage(const QImage& image);

// A picture reduced to at most `maxColours` straight-ARGB colours (2 to 256),
// for the indexed export formats.
struct IndexedColours {
    QList<QRgb> palette;
    std::vector<uint8_t> indices;  // width * height, row by row
};

// A picture of at most maxColours colours (alpha counted: 0x80FF0000 and
// 0xFFFF0000 are two) keeps them exactly, in the order they first appear
// row by row. Otherwise the median cut above picks opaque colours for the
// pixels with alpha from 128, one fewer when some pixel's alpha is below
// 128: those take an entry 0x00000000, the last. Each pixel then takes the
// colour of the cut's box its colour fell in, without diffusion (the
// formats are not dithered).
IndexedColours QuantizeToColours(const QImage& image, int maxColours);
