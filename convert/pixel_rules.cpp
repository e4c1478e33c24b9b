// SPDX-License-Identifier: MIT
#include "convert/pixel_rules.h"

#include "convert/row_encoders.h"

#include <algorithm>
#include <utility>

namespace {

// The standard 8 x 8 ordered-dither threshold matrix, by row (y) then
// column (x).
constexpr uint8_t kThresholds[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21}};

inline int Channel(QRgb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The k of the level chosen for value c against threshold 2 B + 1.
inline int OrderedLevel(const ChannelLevels& levels, int c, int threshold)
{
    const auto i = static_cast<size_t>(c);
    return levels.below[i] + (threshold < levels.upFrom[i] ? 1 : 0);
}

// Stores the levels (k of each channel) of one dithered pixel x, whose
// source pixel is `c`. RGB565 has a store of its own, low byte first unless
// `big`; any other format packs the levels' 8-bit values, with the source's
// alpha as it is, through its table row.
struct Store565 {
    bool big;
    void operator()(int r5, int g6, int b5, QRgb, int x, uint8_t* out) const
    {
        const auto v = static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5);
        out += 2 * x;
        out[big ? 1 : 0] = static_cast<uint8_t>(v & 0xFF);
        out[big ? 0 : 1] = static_cast<uint8_t>(v >> 8);
    }
};

struct StorePacked {
    const PixelFormatInfo& info;
    const ChannelLevels& red;
    const ChannelLevels& green;
    const ChannelLevels& blue;
    bool big;
    void operator()(int r, int g, int b, QRgb c, int x, uint8_t* out) const
    {
        const int bytes = info.bitsPerPixel / 8;
        out += bytes * x;
        info.pack(qRgba(red.level[static_cast<size_t>(r)], green.level[static_cast<size_t>(g)],
                        blue.level[static_cast<size_t>(b)], qAlpha(c)),
                  out);
        if (big && info.wordBytes > 1)
            std::reverse(out, out + info.wordBytes);
    }
};

// One channel of a row being diffused: the error carried to the next pixel
// of the row, and what the next row's pixels behind and under the current
// one have received so far.
struct DiffusionCarry {
    int32_t ahead = 0;   // 7 d of the previous pixel
    int32_t behind = 0;  // next row, at the previous pixel: its 5 d and the 1 d of the one before
    int32_t under = 0;   // next row, at this pixel: the 1 d of the previous pixel
};

// Diffuses value c of one channel at a pixel whose cell holds the error from
// the row above; the cell behind gets its final error for the next row.
// Returns the k of the level taken.
inline int Diffuse(const DiffusionLevels& levels, int c, int32_t& cell, int32_t& cellBehind, DiffusionCarry& carry)
{
    // c + floor((e + 8) / 16) as one shift (C++20 shifts negative values
    // arithmetically), with the carry from the previous pixel added last: it
    // is the one term that waits for that pixel.
    const int v = (16 * c + cell + 8 + carry.ahead) >> 4;
    Q_ASSERT(v >= -DiffusionLevels::kMargin && v < 256 + DiffusionLevels::kMargin);
    const auto at = static_cast<size_t>(v + DiffusionLevels::kMargin);
    const int d = levels.difference[at];
    cellBehind = carry.behind + 3 * d;
    carry.behind = carry.under + 5 * d;
    carry.under = d;
    carry.ahead = levels.sevenDifferences[at];
    return levels.nearest[at];
}

}  // namespace

ChannelLevels::ChannelLevels(int channelBits) : bits(channelBits)
{
    const int count = 1 << bits;
    for (int k = 0; k < count; ++k) {
        // The bits repeated from the top down until all eight are filled.
        int value = 0;
        for (int shift = 8 - bits; shift > -bits; shift -= bits)
            value |= shift >= 0 ? k << shift : k >> -shift;
        level[static_cast<size_t>(k)] = static_cast<uint8_t>(value);
    }
    int k = 0;
    for (int c = 0; c < 256; ++c) {
        while (k + 1 < count && level[static_cast<size_t>(k + 1)] <= c)
            ++k;
        below[static_cast<size_t>(c)] = static_cast<uint8_t>(k);
        const bool top = k + 1 >= count;
        const bool upper = !top && level[static_cast<size_t>(k + 1)] - c < c - level[static_cast<size_t>(k)];
        nearest[static_cast<size_t>(c)] = static_cast<uint8_t>(upper ? k + 1 : k);
        const int lo = level[static_cast<size_t>(k)];
        if (!top && c > lo) {
            const int step = level[static_cast<size_t>(k + 1)] - lo;
            upFrom[static_cast<size_t>(c)] = static_cast<uint8_t>((128 * (c - lo) + step - 1) / step);
        }
    }
}

DiffusionLevels::DiffusionLevels(const ChannelLevels& levels)
{
    for (int v = -kMargin; v < 256 + kMargin; ++v) {
        const auto at = static_cast<size_t>(v + kMargin);
        nearest[at] = levels.nearest[static_cast<size_t>(std::clamp(v, 0, 255))];
        difference[at] = static_cast<int8_t>(v - levels.level[nearest[at]]);
        sevenDifferences[at] = static_cast<int16_t>(7 * difference[at]);
    }
}

CPixelRules::CPixelRules(const Conversion& settings, int width)
    : m_settings(settings), m_width(std::max(width, 0)), m_red(FormatInfo(settings.format).channels.red),
      m_green(FormatInfo(settings.format).channels.green), m_blue(FormatInfo(settings.format).channels.blue)
{
    if (HasReducedChannels(m_settings.format) && m_settings.options.dithering == Dithering::Diffusion) {
        m_error.assign(static_cast<size_t>(m_width + 2) * 3, 0);
        m_diffusion = std::make_unique<const ChannelDiffusion>(ChannelDiffusion{DiffusionLevels(m_red),
                                                                                 DiffusionLevels(m_green),
                                                                                 DiffusionLevels(m_blue)});
    }
}

const QRgb* CPixelRules::Composited(const QRgb* row)
{
    if (!m_settings.options.background)
        return row;
    m_composited.resize(static_cast<size_t>(m_width));
    CompositeRow(row, m_width, *m_settings.options.background, m_composited.data());
    return m_composited.data();
}

void CompositeRow(const QRgb* row, int width, uint32_t bg, QRgb* composited)
{
    for (int x = 0; x < width; ++x) {
        const QRgb argb = row[x];
        const uint32_t a = qAlpha(argb);
        // Opaque afterwards, for the formats that keep alpha.
        QRgb out = argb;  // opaque: the colour as it is
        if (a != 255) {
            out = 0xFF000000u;
            for (const int shift : {16, 8, 0}) {
                const uint32_t c = (argb >> shift) & 0xFF, b = (bg >> shift) & 0xFF;
                out |= ((c * a + b * (255 - a) + 127) / 255) << shift;
            }
        }
        composited[x] = out;
    }
}

void CPixelRules::EncodeRowCut(const QRgb* row, uint8_t* out) const
{
    // The plain conversion's own row encoder (the format's pack pixel by
    // pixel without one); then, for Big, each word turned round.
    static const PixelCodes kNoCodes;  // ARGB32 rows read none
    const PixelFormatInfo& info = FormatInfo(m_settings.format);
    const int bytes = info.bitsPerPixel / 8;
    if (const RowEncoder encode = RowEncoderFor(QImage::Format_ARGB32, m_settings.format))
        encode(reinterpret_cast<const uchar*>(row), m_width, kNoCodes, out);
    else
        for (int x = 0; x < m_width; ++x)
            info.pack(row[x], out + bytes * x);
    if (info.wordBytes > 1 && m_settings.options.byteOrder == ByteOrder::Big)
        for (int x = 0; x < m_width; ++x)
            std::reverse(out + bytes * x, out + bytes * x + info.wordBytes);
}

template <typename Store>
void CPixelRules::EncodeRowOrdered(const QRgb* row, int y, uint8_t* out, const Store& store) const
{
    // Local copies: the byte stores below could otherwise alias the tables
    // and force them to be read again for every pixel.
    const ChannelLevels red = m_red, green = m_green, blue = m_blue;
    int thresholds[8];
    for (int x = 0; x < 8; ++x)
        thresholds[x] = 2 * kThresholds[y & 7][x] + 1;
    for (int x = 0; x < m_width; ++x) {
        const QRgb c = row[x];
        const int t = thresholds[x & 7];
        store(OrderedLevel(red, Channel(c, 16), t), OrderedLevel(green, Channel(c, 8), t),
              OrderedLevel(blue, Channel(c, 0), t), c, x, out);
    }
}

template <typename Store>
void CPixelRules::EncodeRowDiffused(const QRgb* row, int y, uint8_t* out, const Store& store)
{
    if (y == 0)
        std::fill(m_error.begin(), m_error.end(), 0);
    // Locals, not members: the byte stores could otherwise alias them.
    const int width = m_width;
    const int step = (y & 1) == 0 ? 1 : -1;
    const DiffusionLevels& redLevels = m_diffusion->red;
    const DiffusionLevels& greenLevels = m_diffusion->green;
    const DiffusionLevels& blueLevels = m_diffusion->blue;
    DiffusionCarry red, green, blue;
    // Cells are (x + 1) * 3 + channel: the spare pixels take what leaves the
    // picture. Each cell is read before the row overwrites it from behind.
    int32_t* cells = m_error.data() + 3;
    const int first = step > 0 ? 0 : width - 1;
    for (int i = 0, x = first; i < width; ++i, x += step) {
        const QRgb c = row[x];
        int32_t* here = cells + 3 * x;
        int32_t* behind = here - 3 * step;
        const int r = Diffuse(redLevels, Channel(c, 16), here[0], behind[0], red);
        const int g = Diffuse(greenLevels, Channel(c, 8), here[1], behind[1], green);
        const int b = Diffuse(blueLevels, Channel(c, 0), here[2], behind[2], blue);
        store(r, g, b, c, x, out);
    }
    // The last pixel's cell: its 5 d and the 1 d before; what would go past
    // it leaves the picture.
    if (width > 0) {
        int32_t* last = cells + 3 * (width - 1 - first);
        last[0] = red.behind;
        last[1] = green.behind;
        last[2] = blue.behind;
    }
}

void CPixelRules::EncodeGreyRow(const QRgb* row, int y, uint8_t* out)
{
    m_grey.resize(static_cast<size_t>(m_width));
    uint8_t* grey = m_grey.data();
    for (int x = 0; x < m_width; ++x)
        grey[x] = GreyOf(row[x]);
    switch (m_settings.options.dithering) {
    case Dithering::None:
        for (int x = 0; x < m_width; ++x)
            grey[x] = grey[x] >= 128 ? 1 : 0;
        break;
    case Dithering::Ordered: {
        const ChannelLevels& levels = m_red;
        for (int x = 0; x < m_width; ++x)
            grey[x] = static_cast<uint8_t>(OrderedLevel(levels, grey[x], 2 * kThresholds[y & 7][x & 7] + 1));
        break;
    }
    case Dithering::Diffusion: {
        // The colour diffusion's walk on one channel: the cells' first of
        // three.
        if (y == 0)
            std::fill(m_error.begin(), m_error.end(), 0);
        const int step = (y & 1) == 0 ? 1 : -1;
        const int first = step > 0 ? 0 : m_width - 1;
        int32_t* cells = m_error.data() + 3;
        DiffusionCarry carry;
        for (int i = 0, x = first; i < m_width; ++i, x += step) {
            int32_t* here = cells + 3 * x;
            grey[x] = static_cast<uint8_t>(Diffuse(m_diffusion->red, grey[x], here[0], here[-3 * step], carry));
        }
        if (m_width > 0)
            cells[3 * (m_width - 1 - first)] = carry.behind;
        break;
    }
    }
    if (FormatInfo(m_settings.format).layout == PixelLayout::Pages) {
        const int bit = y & 7;
        if (bit == 0)
            std::fill(out, out + m_width, uint8_t{0});
        for (int x = 0; x < m_width; ++x)
            out[x] = static_cast<uint8_t>(out[x] | grey[x] << bit);
        return;
    }
    int x = 0;
    for (; x + 8 <= m_width; x += 8, grey += 8)
        *out++ = static_cast<uint8_t>(grey[0] << 7 | grey[1] << 6 | grey[2] << 5 | grey[3] << 4 | grey[4] << 3 |
                                      grey[5] << 2 | grey[6] << 1 | grey[7]);
    if (x < m_width) {
        uint8_t last = 0;
        for (int k = 0; x < m_width; ++x, ++k)
            last = static_cast<uint8_t>(last | grey[k] << (7 - k));
        *out = last;
    }
}

void CPixelRules::EncodeRow(const QRgb* argb, int y, uint8_t* out)
{
    // Alpha is the source's (opaque after a background); only the formats
    // that keep it read it.
    const QRgb* row = Composited(argb);
    if (m_settings.format == PixelFormat::Mono || m_settings.format == PixelFormat::MonoPages) {
        EncodeGreyRow(row, y, out);
        return;
    }
    // At 24 bits there is no dithering: the channels are cut to themselves.
    const Dithering dithering = HasReducedChannels(m_settings.format) ? m_settings.options.dithering : Dithering::None;
    const bool big = m_settings.options.byteOrder == ByteOrder::Big;
    const bool own565 = m_settings.format == PixelFormat::Rgb565;
    const StorePacked packed{FormatInfo(m_settings.format), m_red, m_green, m_blue, big};
    if (dithering == Dithering::Ordered) {
        if (own565)
            EncodeRowOrdered(row, y, out, Store565{big});
        else
            EncodeRowOrdered(row, y, out, packed);
    } else if (dithering == Dithering::Diffusion) {
        if (own565)
            EncodeRowDiffused(row, y, out, Store565{big});
        else
            EncodeRowDiffused(row, y, out, packed);
    } else
        EncodeRowCut(row, out);
}
