// SPDX-License-Identifier: MIT
#include "convert/pixel_format.h"

#include "convert/row_encoders.h"

#include <QCoreApplication>
#include <QtEndian>

namespace {

void Pack565Bytes(QRgb c, uint8_t* out) { qToLittleEndian(Pack565(c), out); }

QRgb Unpack565(const uint8_t* bytes)
{
    const uint32_t v = qFromLittleEndian<uint16_t>(bytes);
    const uint32_t r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
    const uint32_t r8 = r5 << 3 | r5 >> 2, g8 = g6 << 2 | g6 >> 4, b8 = b5 << 3 | b5 >> 2;
    return 0xFF000000u | r8 << 16 | g8 << 8 | b8;
}

void Pack888Bytes(QRgb c, uint8_t* out)
{
    out[0] = static_cast<uint8_t>(qRed(c));
    out[1] = static_cast<uint8_t>(qGreen(c));
    out[2] = static_cast<uint8_t>(qBlue(c));
}

QRgb Unpack888(const uint8_t* bytes)
{
    return 0xFF000000u | uint32_t{bytes[0]} << 16 | uint32_t{bytes[1]} << 8 | bytes[2];
}

// The top `bits` bits of an 8-bit channel.
constexpr uint32_t Top(uint32_t c, int bits) { return (c & 0xFF) >> (8 - bits); }

// `bits` bits back to 8 by bit replication, as the channel levels are.
constexpr uint32_t Widen(uint32_t k, int bits)
{
    uint32_t value = 0;
    for (int shift = 8 - bits; shift > -bits; shift -= bits)
        value |= shift >= 0 ? k << shift : k >> -shift;
    return value & 0xFF;
}

constexpr QRgb Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

void PackBgr565(QRgb c, uint8_t* out)
{
    qToLittleEndian(static_cast<uint16_t>(Top(qBlue(c), 5) << 11 | Top(qGreen(c), 6) << 5 | Top(qRed(c), 5)), out);
}

QRgb UnpackBgr565(const uint8_t* bytes)
{
    const uint32_t v = qFromLittleEndian<uint16_t>(bytes);
    return Argb(0xFF, Widen(v & 0x1F, 5), Widen((v >> 5) & 0x3F, 6), Widen(v >> 11, 5));
}

void PackBgr888(QRgb c, uint8_t* out)
{
    out[0] = static_cast<uint8_t>(qBlue(c));
    out[1] = static_cast<uint8_t>(qGreen(c));
    out[2] = static_cast<uint8_t>(qRed(c));
}

QRgb UnpackBgr888(const uint8_t* bytes) { return Argb(0xFF, bytes[2], bytes[1], bytes[0]); }

void PackRgb666(QRgb c, uint8_t* out)
{
    out[0] = static_cast<uint8_t>(qRed(c) & 0xFC);
    out[1] = static_cast<uint8_t>(qGreen(c) & 0xFC);
    out[2] = static_cast<uint8_t>(qBlue(c) & 0xFC);
}

QRgb UnpackRgb666(const uint8_t* bytes)
{
    return Argb(0xFF, Widen(bytes[0] >> 2, 6), Widen(bytes[1] >> 2, 6), Widen(bytes[2] >> 2, 6));
}

uint16_t Word555(QRgb c) { return static_cast<uint16_t>(Top(qRed(c), 5) << 10 | Top(qGreen(c), 5) << 5 | Top(qBlue(c), 5)); }
uint16_t Word444(QRgb c) { return static_cast<uint16_t>(Top(qRed(c), 4) << 8 | Top(qGreen(c), 4) << 4 | Top(qBlue(c), 4)); }
QRgb Colour555(uint32_t v) { return Argb(0, Widen((v >> 10) & 0x1F, 5), Widen((v >> 5) & 0x1F, 5), Widen(v & 0x1F, 5)); }
QRgb Colour444(uint32_t v) { return Argb(0, Widen((v >> 8) & 0xF, 4), Widen((v >> 4) & 0xF, 4), Widen(v & 0xF, 4)); }

void PackRgb555(QRgb c, uint8_t* out) { qToLittleEndian(Word555(c), out); }
QRgb UnpackRgb555(const uint8_t* bytes) { return 0xFF000000u | Colour555(qFromLittleEndian<uint16_t>(bytes)); }
void PackRgb444(QRgb c, uint8_t* out) { qToLittleEndian(Word444(c), out); }
QRgb UnpackRgb444(const uint8_t* bytes) { return 0xFF000000u | Colour444(qFromLittleEndian<uint16_t>(bytes)); }

void PackRgb332(QRgb c, uint8_t* out)
{
    out[0] = static_cast<uint8_t>(Top(qRed(c), 3) << 5 | Top(qGreen(c), 3) << 2 | Top(qBlue(c), 2));
}

QRgb UnpackRgb332(const uint8_t* bytes)
{
    const uint32_t v = bytes[0];
    return Argb(0xFF, Widen(v >> 5, 3), Widen((v >> 2) & 7, 3), Widen(v & 3, 2));
}

void PackArgb1555(QRgb c, uint8_t* out)
{
    qToLittleEndian(static_cast<uint16_t>(Word555(c) | (qAlpha(c) >= 128 ? 0x8000 : 0)), out);
}

QRgb UnpackArgb1555(const uint8_t* bytes)
{
    const uint32_t v = qFromLittleEndian<uint16_t>(bytes);
    return (v & 0x8000 ? 0xFF000000u : 0) | Colour555(v);
}

void PackArgb4444(QRgb c, uint8_t* out)
{
    qToLittleEndian(static_cast<uint16_t>(Top(qAlpha(c), 4) << 12 | Word444(c)), out);
}

QRgb UnpackArgb4444(const uint8_t* bytes)
{
    const uint32_t v = qFromLittleEndian<uint16_t>(bytes);
    return Widen(v >> 12, 4) << 24 | Colour444(v);
}

void PackArgb8565(QRgb c, uint8_t* out)
{
    qToLittleEndian(Pack565(c), out);
    out[2] = static_cast<uint8_t>(qAlpha(c));
}

QRgb UnpackArgb8565(const uint8_t* bytes) { return (Unpack565(bytes) & 0xFFFFFFu) | uint32_t{bytes[2]} << 24; }

void PackArgb8888(QRgb c, uint8_t* out) { qToLittleEndian(static_cast<uint32_t>(c), out); }
QRgb UnpackArgb8888(const uint8_t* bytes) { return qFromLittleEndian<uint32_t>(bytes); }

void PackL8(QRgb c, uint8_t* out) { out[0] = GreyOf(c); }

QRgb UnpackL8(const uint8_t* bytes) { return Argb(0xFF, bytes[0], bytes[0], bytes[0]); }

void PackA8(QRgb c, uint8_t* out) { out[0] = static_cast<uint8_t>(qAlpha(c)); }
QRgb UnpackA8(const uint8_t* bytes) { return uint32_t{bytes[0]} << 24; }

// The grey of mono is l8's, on from 128.
void PackMono(QRgb c, uint8_t* out) { out[0] = GreyOf(c) >= 128 ? 1 : 0; }

QRgb UnpackMono(const uint8_t* bytes) { return bytes[0] & 1 ? 0xFFFFFFFFu : 0xFF000000u; }

// The window's order; the formats without a depth name are for exports only.
constexpr PixelFormatInfo kFormats[] = {
    {PixelFormat::Rgb565, "rgb565", "16", QT_TRANSLATE_NOOP("convert", "16位"), 16, {5, 6, 5, 0}, 2, &Pack565Bytes, &Unpack565, &Rgb565RowEncoder},
    {PixelFormat::Rgb888, "rgb888", "24", QT_TRANSLATE_NOOP("convert", "24位"), 24, {8, 8, 8, 0}, 0, &Pack888Bytes, &Unpack888, &Rgb888RowEncoder},
    {PixelFormat::Bgr565, "bgr565", nullptr, "BGR565", 16, {5, 6, 5, 0}, 2, &PackBgr565, &UnpackBgr565, nullptr},
    {PixelFormat::Bgr888, "bgr888", nullptr, "BGR888", 24, {8, 8, 8, 0}, 0, &PackBgr888, &UnpackBgr888, nullptr},
    {PixelFormat::Rgb666, "rgb666", nullptr, "RGB666", 24, {6, 6, 6, 0}, 0, &PackRgb666, &UnpackRgb666, nullptr},
    {PixelFormat::Rgb555, "rgb555", nullptr, "RGB555", 16, {5, 5, 5, 0}, 2, &PackRgb555, &UnpackRgb555, nullptr},
    {PixelFormat::Rgb444, "rgb444", nullptr, "RGB444", 16, {4, 4, 4, 0}, 2, &PackRgb444, &UnpackRgb444, nullptr},
    {PixelFormat::Rgb332, "rgb332", nullptr, "RGB332", 8, {3, 3, 2, 0}, 0, &PackRgb332, &UnpackRgb332, nullptr},
    {PixelFormat::Argb1555, "argb1555", nullptr, "ARGB1555", 16, {5, 5, 5, 1}, 2, &PackArgb1555, &UnpackArgb1555, nullptr},
    {PixelFormat::Argb4444, "argb4444", nullptr, "ARGB4444", 16, {4, 4, 4, 4}, 2, &PackArgb4444, &UnpackArgb4444, nullptr},
    {PixelFormat::Argb8565, "argb8565", nullptr, "ARGB8565", 24, {5, 6, 5, 8}, 2, &PackArgb8565, &UnpackArgb8565, &Argb8565RowEncoder},
    {PixelFormat::Argb8888, "argb8888", nullptr, "ARGB8888", 32, {8, 8, 8, 8}, 4, &PackArgb8888, &UnpackArgb8888, &Argb8888RowEncoder},
    // One channel each: grey, or alpha alone; 8 bits, so never dithered.
    {PixelFormat::L8, "l8", nullptr, "L8", 8, {8, 8, 8, 0}, 0, &PackL8, &UnpackL8, nullptr},
    {PixelFormat::A8, "a8", nullptr, "A8", 8, {8, 8, 8, 8}, 0, &PackA8, &UnpackA8, nullptr},
    // One bit of grey: dithering applies between its two levels, 0 and 255.
    {PixelFormat::Mono, "mono", nullptr, "MONO", 1, {1, 1, 1, 0}, 0, &PackMono, &UnpackMono, nullptr},
    {PixelFormat::MonoPages, "mono-pages", nullptr, "MONO-PAGES", 1, {1, 1, 1, 0}, 0, &PackMono, &UnpackMono, nullptr,
     PixelLayout::Pages},
    // Palettes of straight 8-bit channels and alpha: never dithered.
    {PixelFormat::I1, "i1", nullptr, "I1", 1, {8, 8, 8, 8}, 0, &PackArgb8888, &UnpackArgb8888, nullptr,
     PixelLayout::Indexed},
    {PixelFormat::I2, "i2", nullptr, "I2", 2, {8, 8, 8, 8}, 0, &PackArgb8888, &UnpackArgb8888, nullptr,
     PixelLayout::Indexed},
    {PixelFormat::I4, "i4", nullptr, "I4", 4, {8, 8, 8, 8}, 0, &PackArgb8888, &UnpackArgb8888, nullptr,
     PixelLayout::Indexed},
    {PixelFormat::I8, "i8", nullptr, "I8", 8, {8, 8, 8, 8}, 0, &PackArgb8888, &UnpackArgb8888, nullptr,
     PixelLayout::Indexed},
};

}  // namespace

std::span<const PixelFormatInfo> PixelFormats() { return kFormats; }

const PixelFormatInfo& FormatInfo(PixelFormat format)
{
    for (const PixelFormatInfo& info : kFormats)
        if (info.format == format)
            return info;
    return kFormats[0];
}

std::vector<PixelFormat> AllPixelFormats()
{
    std::vector<PixelFormat> formats;
    for (const PixelFormatInfo& info : kFormats)
        formats.push_back(info.format);
    return formats;
}

bool HasReducedChannels(PixelFormat format)
{
    const ChannelBits& c = FormatInfo(format).channels;
    return c.red < 8 || c.green < 8 || c.blue < 8;
}

PixelFormat PixelFormatAt(int index)
{
    int at = 0;
    for (const PixelFormatInfo& info : kFormats)
        if (info.depthName && at++ == index)
            return info.format;
    return kFormats[0].format;
}

int PixelFormatIndex(PixelFormat format)
{
    int at = 0;
    for (const PixelFormatInfo& info : kFormats) {
        if (info.format == format)
            return info.depthName ? at : -1;
        at += info.depthName ? 1 : 0;
    }
    return -1;
}

QStringList DepthLabels()
{
    QStringList labels;
    for (const PixelFormatInfo& info : kFormats)
        if (info.depthName)
            labels << QCoreApplication::translate("convert", info.label);
    return labels;
}

QString PixelFormatName(PixelFormat format) { return QString::fromLatin1(FormatInfo(format).name); }

std::optional<PixelFormat> ParsePixelFormatName(const QString& name)
{
    for (const PixelFormatInfo& info : kFormats)
        if (name == QLatin1String(info.name))
            return info.format;
    return std::nullopt;
}

QStringList PixelFormatNames()
{
    QStringList names;
    for (const PixelFormatInfo& info : kFormats)
        names << QString::fromLatin1(info.name);
    return names;
}

QString DepthName(PixelFormat format) { return QString::fromLatin1(FormatInfo(format).depthName); }

std::optional<PixelFormat> ParseDepth(const QString& name)
{
    for (const PixelFormatInfo& info : kFormats)
        if (info.depthName && name == QLatin1String(info.depthName))
            return info.format;
    return std::nullopt;
}
