// SPDX-License-Identifier: MIT
#include "convert/pixel_format.h"

#include "convert/row_encoders.h"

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

// The window's order.
constexpr PixelFormatInfo kFormats[] = {
    {PixelFormat::Rgb565, "rgb565", "16", "16位", 16, {5, 6, 5, 0}, 2, &Pack565Bytes, &Unpack565, &Rgb565RowEncoder},
    {PixelFormat::Rgb888, "rgb888", "24", "24位", 24, {8, 8, 8, 0}, 0, &Pack888Bytes, &Unpack888, &Rgb888RowEncoder},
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
            labels << QString::fromUtf8(info.label);
    return labels;
}

QString PixelFormatName(PixelFormat format) { return QString::fromLatin1(FormatInfo(format).name); }

QString DepthName(PixelFormat format) { return QString::fromLatin1(FormatInfo(format).depthName); }

std::optional<PixelFormat> ParseDepth(const QString& name)
{
    for (const PixelFormatInfo& info : kFormats)
        if (info.depthName && name == QLatin1String(info.depthName))
            return info.format;
    return std::nullopt;
}
