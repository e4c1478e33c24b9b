// SPDX-License-Identifier: MIT
#include "convert/row_encoders.h"

#include <QtEndian>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

inline uint16_t Pack565Channels(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(((r & 0xF8u) << 8) | ((g & 0xFCu) << 3) | (b >> 3));
}

// Stored low byte first.
inline void Store565(uint16_t v, uint8_t* out) { qToLittleEndian(v, out); }

void Argb32To565(const uchar* row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    const auto* px = reinterpret_cast<const QRgb*>(row);
    int x = 0;
#if defined(__SSE2__)
    // Eight pixels a step. The packed values are below 0x10000: sign-extending
    // their low half lets the signed narrowing keep all 16 bits.
    const __m128i red = _mm_set1_epi32(0xF800), green = _mm_set1_epi32(0x07E0), blue = _mm_set1_epi32(0x001F);
    const auto pack = [&](__m128i p) {
        const __m128i v = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 8), red),
                                                    _mm_and_si128(_mm_srli_epi32(p, 5), green)),
                                       _mm_and_si128(_mm_srli_epi32(p, 3), blue));
        return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
    };
    for (; x + 8 <= width; x += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), _mm_packs_epi32(pack(a), pack(b)));
    }
#endif
    for (; x < width; ++x)
        Store565(Pack565(px[x]), out + 2 * x);
}

// R | G << 8 | B << 16: the pixel's three bytes in little-endian order.
inline uint32_t RgbBytes(QRgb c) { return ((c >> 16) & 0xFFu) | (c & 0xFF00u) | ((c & 0xFFu) << 16); }

void Argb32To888(const uchar* row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    const auto* px = reinterpret_cast<const QRgb*>(row);
    int x = 0;
    // Four pixels make three whole 32-bit words.
    for (; x + 4 <= width; x += 4, out += 12) {
        const uint32_t c0 = RgbBytes(px[x]), c1 = RgbBytes(px[x + 1]), c2 = RgbBytes(px[x + 2]),
                       c3 = RgbBytes(px[x + 3]);
        qToLittleEndian(c0 | c1 << 24, out);
        qToLittleEndian(c1 >> 8 | c2 << 16, out + 4);
        qToLittleEndian(c2 >> 16 | c3 << 8, out + 8);
    }
    for (; x < width; ++x, out += 3) {
        const QRgb c = px[x];
        out[0] = static_cast<uint8_t>(c >> 16);
        out[1] = static_cast<uint8_t>(c >> 8);
        out[2] = static_cast<uint8_t>(c);
    }
}

void Rgb888To565(const uchar* __restrict row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    int x = 0;
    // Four pixels a step: three 32-bit words in, one 64-bit word out.
    for (; x + 4 <= width; x += 4, row += 12) {
        const uint32_t w0 = qFromLittleEndian<uint32_t>(row), w1 = qFromLittleEndian<uint32_t>(row + 4),
                       w2 = qFromLittleEndian<uint32_t>(row + 8);
        const uint64_t p0 = Pack565Channels(w0 & 0xFF, (w0 >> 8) & 0xFF, (w0 >> 16) & 0xFF);
        const uint64_t p1 = Pack565Channels(w0 >> 24, w1 & 0xFF, (w1 >> 8) & 0xFF);
        const uint64_t p2 = Pack565Channels((w1 >> 16) & 0xFF, w1 >> 24, w2 & 0xFF);
        const uint64_t p3 = Pack565Channels((w2 >> 8) & 0xFF, (w2 >> 16) & 0xFF, w2 >> 24);
        qToLittleEndian(p0 | p1 << 16 | p2 << 32 | p3 << 48, out + 2 * x);
    }
    for (; x < width; ++x, row += 3)
        Store565(Pack565Channels(row[0], row[1], row[2]), out + 2 * x);
}

void Rgb888To888(const uchar* row, int width, const PixelCodes&, uint8_t* out)
{
    std::memcpy(out, row, static_cast<size_t>(width) * 3);
}

void Codes8To565(const uchar* __restrict row, int width, const PixelCodes& codes, uint8_t* __restrict out)
{
    int x = 0;
    // Four pixels a step, stored as one 64-bit word.
    for (; x + 4 <= width; x += 4) {
        const uint64_t v = uint64_t{static_cast<uint16_t>(codes.bytes[row[x]])} | uint64_t{static_cast<uint16_t>(codes.bytes[row[x + 1]])} << 16 |
                           uint64_t{static_cast<uint16_t>(codes.bytes[row[x + 2]])} << 32 | uint64_t{static_cast<uint16_t>(codes.bytes[row[x + 3]])} << 48;
        qToLittleEndian(v, out + 2 * x);
    }
    for (; x < width; ++x)
        Store565(static_cast<uint16_t>(codes.bytes[row[x]]), out + 2 * x);
}

void Codes8To888(const uchar* __restrict row, int width, const PixelCodes& codes, uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x, out += 3) {
        const uint32_t v = codes.bytes[row[x]];
        out[0] = static_cast<uint8_t>(v);
        out[1] = static_cast<uint8_t>(v >> 8);
        out[2] = static_cast<uint8_t>(v >> 16);
    }
}

// B, G, R, A: the pixel as it lies in memory on a little-endian machine.
void Argb32To8888(const uchar* row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        std::memcpy(out, row, static_cast<size_t>(width) * 4);
    else
        for (int x = 0; x < width; ++x)
            qToLittleEndian(reinterpret_cast<const QRgb*>(row)[x], out + 4 * x);
}

// RGB32 leaves alpha undefined: opaque.
void Rgb32To8888(const uchar* row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    const auto* px = reinterpret_cast<const QRgb*>(row);
    for (int x = 0; x < width; ++x)
        qToLittleEndian(px[x] | 0xFF000000u, out + 4 * x);
}

void Rgb888To8888(const uchar* __restrict row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x, row += 3, out += 4) {
        out[0] = row[2];
        out[1] = row[1];
        out[2] = row[0];
        out[3] = 0xFF;
    }
}

void Codes8To8888(const uchar* __restrict row, int width, const PixelCodes& codes, uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x)
        qToLittleEndian(codes.bytes[row[x]], out + 4 * x);
}

// The rgb565 word, then alpha (opaque from RGB32, whose alpha is undefined).
template <bool Opaque>
void Argb32To8565(const uchar* row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    const auto* px = reinterpret_cast<const QRgb*>(row);
    for (int x = 0; x < width; ++x, out += 3) {
        const QRgb c = px[x];
        Store565(Pack565(c), out);
        out[2] = Opaque ? uint8_t{0xFF} : static_cast<uint8_t>(c >> 24);
    }
}

void Rgb888To8565(const uchar* __restrict row, int width, const PixelCodes&, uint8_t* __restrict out)
{
    for (int x = 0; x < width; ++x, row += 3, out += 3) {
        Store565(Pack565Channels(row[0], row[1], row[2]), out);
        out[2] = 0xFF;
    }
}

}  // namespace

// One format's encoders of the source formats decoders give.
struct SourceEncoders {
    RowEncoder argb32;
    RowEncoder rgb888;
    RowEncoder codes8;
};

RowEncoder ForSource(QImage::Format source, const SourceEncoders& encoders)
{
    switch (source) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: return encoders.argb32;
    case QImage::Format_RGB888: return encoders.rgb888;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8: return encoders.codes8;
    default: return nullptr;
    }
}

RowEncoder Rgb565RowEncoder(QImage::Format source)
{
    return ForSource(source, {&Argb32To565, &Rgb888To565, &Codes8To565});
}

RowEncoder Rgb888RowEncoder(QImage::Format source)
{
    return ForSource(source, {&Argb32To888, &Rgb888To888, &Codes8To888});
}

RowEncoder Argb8888RowEncoder(QImage::Format source)
{
    if (source == QImage::Format_RGB32)
        return &Rgb32To8888;
    return ForSource(source, {&Argb32To8888, &Rgb888To8888, &Codes8To8888});
}

RowEncoder Argb8565RowEncoder(QImage::Format source)
{
    if (source == QImage::Format_RGB32)
        return &Argb32To8565<true>;
    return ForSource(source, {&Argb32To8565<false>, &Rgb888To8565, &Codes8To888});
}

PixelCodes PixelCodesFor(const QImage& image, PixelFormat format)
{
    const auto pack = FormatInfo(format).pack;
    const QList<QRgb> table = image.colorTable();
    PixelCodes codes;
    for (int i = 0; i < 256; ++i) {
        QRgb colour = qRgb(i, i, i);
        if (image.format() == QImage::Format_Indexed8 && !table.isEmpty())
            colour = i < table.size() ? table.at(i) : 0x00000000u;  // as Qt converts: black, transparent
        uint8_t bytes[4] = {};
        pack(colour, bytes);
        codes.bytes[static_cast<size_t>(i)] = qFromLittleEndian<uint32_t>(bytes);
    }
    return codes;
}
