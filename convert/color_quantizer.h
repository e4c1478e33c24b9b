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
