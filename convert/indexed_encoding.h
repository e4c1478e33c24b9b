// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QImage>
#include <cstdint>
#include <vector>

// One picture in an indexed format (i1, i2, i4, i8): its palette, chosen once
// for the whole picture by the colour quantizer (QuantizeToColours, at most
// 2^bits colours, a picture with no more keeping them exactly), and its rows
// of indices. The colours are the straight channels after the background
// option, if any; the dithering option does not apply.
class CIndexedPicture {
public:
    CIndexedPicture(const QImage& image, const Conversion& settings);

    // 2^bits entries of B, G, R, A; entries beyond the colours used are zero.
    const std::vector<uint8_t>& Palette() const { return m_palette; }
    // Row `y`'s indices, most significant bits first, the last byte padded
    // with 0 bits.
    void EncodeRow(int y, uint8_t* out) const;

private:
    int m_width = 0;
    int m_bits = 8;
    std::vector<uint8_t> m_palette;
    std::vector<uint8_t> m_indices;
};

// `width` indices of `bits` bits (1, 2, 4 or 8) packed most significant bits
// first, the last byte padded with 0 bits.
void PackIndices(const uint8_t* indices, int width, int bits, uint8_t* out);
