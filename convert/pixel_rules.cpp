#include "convert/pixel_rules.h"

#include <algorithm>

namespace {

// The standard 8 x 8 Bayer matrix, by row (y) then column (x).
constexpr uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21}};

int Channel(QRgb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// The k of the level chosen for value c against Bayer entry b.
int OrderedLevel(const ChannelLevels& levels, int c, int b)
{
    const int k = levels.below[static_cast<size_t>(c)];
    const int lo = levels.level[static_cast<size_t>(k)];
    if (lo == c)
        return k;
    const int hi = levels.level[static_cast<size_t>(k + 1)];
    return 128 * (c - lo) > (2 * b + 1) * (hi - lo) ? k + 1 : k;
}

// The k of the level nearest v, and d = v - that level. `error` is what the
// pixel received, in 1/16 units.
int DiffusedLevel(const ChannelLevels& levels, int c, int32_t error, int& d)
{
    // C++20 shifts negative values arithmetically: floor((error + 8) / 16).
    const int v = c + ((error + 8) >> 4);
    const int k = levels.nearest[static_cast<size_t>(std::clamp(v, 0, 255))];
    d = v - levels.level[static_cast<size_t>(k)];
    return k;
}

}  // namespace

ChannelLevels::ChannelLevels(int channelBits) : bits(channelBits)
{
    const int count = 1 << bits;
    for (int k = 0; k < count; ++k)
        level[static_cast<size_t>(k)] = static_cast<uint8_t>(k << (8 - bits) | k >> (2 * bits - 8));
    int k = 0;
    for (int c = 0; c < 256; ++c) {
        while (k + 1 < count && level[static_cast<size_t>(k + 1)] <= c)
            ++k;
        below[static_cast<size_t>(c)] = static_cast<uint8_t>(k);
        const bool top = k + 1 >= count;
        const bool upper = !top && level[static_cast<size_t>(k + 1)] - c < c - level[static_cast<size_t>(k)];
        nearest[static_cast<size_t>(c)] = static_cast<uint8_t>(upper ? k + 1 : k);
    }
}

CPixelRules::CPixelRules(const ConversionSettings& settings, int width)
    : m_settings(settings), m_width(std::max(width, 0))
{
    if (m_settings.depth == ColorDepth::Rgb565 && m_settings.dithering == Dithering::Diffusion) {
        m_error.assign(static_cast<size_t>(m_width + 2) * 3, 0);
        m_nextError.assign(m_error.size(), 0);
    }
}

QRgb CPixelRules::Composited(QRgb argb) const
{
    if (!m_settings.background)
        return argb & 0xFFFFFFu;
    const uint32_t a = qAlpha(argb);
    const uint32_t bg = *m_settings.background;
    QRgb out = 0;
    for (const int shift : {16, 8, 0}) {
        const uint32_t c = (argb >> shift) & 0xFF, b = (bg >> shift) & 0xFF;
        out |= ((c * a + b * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

void CPixelRules::Store(int r5, int g6, int b5, uint8_t* out) const
{
    const auto v = static_cast<uint16_t>(r5 << 11 | g6 << 5 | b5);
    const bool big = m_settings.byteOrder == ByteOrder::Big;
    out[big ? 1 : 0] = static_cast<uint8_t>(v & 0xFF);
    out[big ? 0 : 1] = static_cast<uint8_t>(v >> 8);
}

void CPixelRules::EncodeRow888(const QRgb* row, uint8_t* out) const
{
    for (int x = 0; x < m_width; ++x, out += 3) {
        const QRgb c = Composited(row[x]);
        out[0] = static_cast<uint8_t>(Channel(c, 16));
        out[1] = static_cast<uint8_t>(Channel(c, 8));
        out[2] = static_cast<uint8_t>(Channel(c, 0));
    }
}

void CPixelRules::EncodeRowCut(const QRgb* row, uint8_t* out) const
{
    for (int x = 0; x < m_width; ++x) {
        const QRgb c = Composited(row[x]);
        Store(Channel(c, 16) >> 3, Channel(c, 8) >> 2, Channel(c, 0) >> 3, out + 2 * x);
    }
}

void CPixelRules::EncodeRowOrdered(const QRgb* row, int y, uint8_t* out) const
{
    const uint8_t* bayer = kBayer[y & 7];
    for (int x = 0; x < m_width; ++x) {
        const QRgb c = Composited(row[x]);
        const int b = bayer[x & 7];
        Store(OrderedLevel(m_five, Channel(c, 16), b), OrderedLevel(m_six, Channel(c, 8), b),
              OrderedLevel(m_five, Channel(c, 0), b), out + 2 * x);
    }
}

void CPixelRules::EncodeRowDiffused(const QRgb* row, int y, uint8_t* out)
{
    if (y == 0)
        std::fill(m_error.begin(), m_error.end(), 0);
    else
        m_error.swap(m_nextError);
    std::fill(m_nextError.begin(), m_nextError.end(), 0);

    const bool forward = (y & 1) == 0;
    const int step = forward ? 1 : -1;
    const ChannelLevels* levels[3] = {&m_five, &m_six, &m_five};
    constexpr int kShifts[3] = {16, 8, 0};
    for (int i = 0; i < m_width; ++i) {
        const int x = forward ? i : m_width - 1 - i;
        const QRgb c = Composited(row[x]);
        // Cells are (x + 1) * 3 + channel: the spare pixels take what leaves the row.
        const size_t here = static_cast<size_t>(x + 1) * 3;
        const size_t ahead = static_cast<size_t>(x + 1 + step) * 3;
        const size_t behind = static_cast<size_t>(x + 1 - step) * 3;
        int k[3];
        for (size_t ch = 0; ch < 3; ++ch) {
            int d = 0;
            k[ch] = DiffusedLevel(*levels[ch], Channel(c, kShifts[ch]), m_error[here + ch], d);
            m_error[ahead + ch] += 7 * d;
            m_nextError[behind + ch] += 3 * d;
            m_nextError[here + ch] += 5 * d;
            m_nextError[ahead + ch] += d;
        }
        Store(k[0], k[1], k[2], out + 2 * x);
    }
}

void CPixelRules::EncodeRow(const QRgb* row, int y, uint8_t* out)
{
    if (m_settings.depth == ColorDepth::Rgb888)
        EncodeRow888(row, out);
    else if (m_settings.dithering == Dithering::Ordered)
        EncodeRowOrdered(row, y, out);
    else if (m_settings.dithering == Dithering::Diffusion)
        EncodeRowDiffused(row, y, out);
    else
        EncodeRowCut(row, out);
}

EncodedPicture EncodeWithRules(const QImage& image, const ConversionSettings& settings, uint8_t* buffer)
{
    if (image.isNull())
        return {};
    if (settings.IsPlain())
        return EncodeImage(image, settings.depth, buffer);
    const QImage argb = AsStraightArgb(image);
    CPixelRules rules(settings, argb.width());
    const size_t rowBytes = static_cast<size_t>(argb.width()) * static_cast<size_t>(BytesPerPixel(settings.depth));
    for (int y = 0; y < argb.height(); ++y)
        rules.EncodeRow(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), y, buffer + rowBytes * static_cast<size_t>(y));
    EncodedPicture result;
    result.width = static_cast<uint32_t>(argb.width());
    result.height = static_cast<uint32_t>(argb.height());
    result.bytes = ConvertedSize(result.width, result.height, settings.depth);
    return result;
}
