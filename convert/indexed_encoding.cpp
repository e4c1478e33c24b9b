// SPDX-License-Identifier: MIT
#include "convert/indexed_encoding.h"

#include "convert/color_quantizer.h"
#include "convert/pixel_encoding.h"
#include "convert/pixel_rules.h"

#include <cstring>

// Reduces a picture to a palette and one index per pixel, then packs the indices into rows of
// bits. The constructor does the costly work once: it blends in the background if one is set,
// quantizes and stores both results. EncodeRow only reads them, so rows can be asked for in any
// order.
CIndexedPicture::CIndexedPicture(const QImage& image, const Conversion& settings)
    : m_width(image.width()), m_bits(BitsPerPixel(settings.format))
{
    // Sized before the null check, so a null picture still has a full palette of zeros: 8 bytes
    // for 1 bit, 1024 for 8 bits.
    m_palette.assign(size_t{4} << m_bits, 0);
    if (image.isNull())
        return;
    QImage argb = AsStraightArgb(image);  // RGB32 stays: the quantizer reads its alpha as 0xFF
    if (settings.options.background && argb.format() == QImage::Format_ARGB32) {
        QImage composited(argb.size(), QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            CompositeRow(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), argb.width(),
                         *settings.options.background, reinterpret_cast<QRgb*>(composited.scanLine(y)));
        argb = composited;
    }
    IndexedColours colours = QuantizeToColours(argb, 1 << m_bits);
    m_indices = std::move(colours.indices);
    for (qsizetype i = 0; i < colours.palette.size(); ++i)
        EncodePixel(colours.palette.at(i), PixelFormat::Argb8888, m_palette.data() + 4 * i);
}

void CIndexedPicture::EncodeRow(int y, uint8_t* out) const
{
    PackIndices(m_indices.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width), m_width, m_bits, out);
}

void PackIndices(const uint8_t* indices, int width, int bits, uint8_t* out)
{
    if (bits == 8) {
        std::memcpy(out, indices, static_cast<size_t>(width));
        return;
    }
    const int perByte = 8 / bits;
    int x = 0;
    for (; x + perByte <= width; x += perByte) {
        unsigned byte = 0;
        for (int k = 0; k < perByte; ++k)
            byte = byte << bits | indices[x + k];
        *out++ = static_cast<uint8_t>(byte);
    }
    // Missing indices count as 0, which keeps the real ones in the high bits: five 2-bit indices
    // ending in 3 give a last byte of 0xC0.
    if (x < width) {
        unsigned byte = 0;
        for (int k = 0; k < perByte; ++k)
            byte = byte << bits | (x + k < width ? indices[x + k] : 0u);
        *out = static_cast<uint8_t>(byte);
    }
}
