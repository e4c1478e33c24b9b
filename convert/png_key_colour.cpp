// SPDX-License-Identifier: MIT
#include "convert/png_key_colour.h"

#include "convert/file_path.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <array>
#include <cstring>

namespace {

constexpr int kGreyType = 0;
constexpr int kRgbType = 2;

struct KeyColour {
    int bitDepth = 8;
    std::array<quint32, 3> sample{};  // R, G, B at the file's bit depth (grey: three times the same)
    qint64 chunkStart = 0;            // where the tRNS chunk starts in the file
    qint64 chunkSize = 0;             // its length field, type, data and CRC
};

// The key colour of a grey or RGB PNG, from the chunks before the first
// image data; nothing for any other file (palette PNGs decode correctly).
std::optional<KeyColour> FindKeyColour(QFile& file)
{
    char signature[8];
    if (file.read(signature, 8) != 8 || std::memcmp(signature, "\x89PNG\r\n\x1a\n", 8) != 0)
        return std::nullopt;
    int colourType = -1;
    KeyColour key;
    for (;;) {
        const qint64 start = file.pos();
        char head[8];
        if (file.read(head, 8) != 8)
            return std::nullopt;
        const quint32 length = qFromBigEndian<quint32>(head);
        const QByteArray type(head + 4, 4);
        if (length > 0x7FFFFFFFu || type == "IDAT" || type == "IEND")
            return std::nullopt;
        if (type == "IHDR" || type == "tRNS") {
            if (length > 6 && type == "tRNS")
                return std::nullopt;  // not a key colour
            const QByteArray data = file.read(length);
            if (data.size() != static_cast<qsizetype>(length))
                return std::nullopt;
            const auto* d = reinterpret_cast<const uchar*>(data.constData());
            if (type == "IHDR") {
                if (length != 13)
                    return std::nullopt;
                key.bitDepth = d[8];
                colourType = d[9];
                if (colourType != kGreyType && colourType != kRgbType)
                    return std::nullopt;
            } else {
                const int channels = colourType == kRgbType ? 3 : 1;
                if (colourType < 0 || static_cast<int>(length) != 2 * channels)
                    return std::nullopt;
                const quint32 max = (1u << key.bitDepth) - 1;
                for (int c = 0; c < 3; ++c) {
                    key.sample[static_cast<size_t>(c)] = qFromBigEndian<quint16>(d + 2 * (channels == 3 ? c : 0));
                    if (key.sample[static_cast<size_t>(c)] > max)
                        return std::nullopt;  // no pixel can have it
                }
                key.chunkStart = start;
                key.chunkSize = 12 + static_cast<qint64>(length);
                return key;
            }
        } else if (colourType < 0) {
            return std::nullopt;  // IHDR must come first
        }
        if (!file.seek(start + 12 + static_cast<qint64>(length)))
            return std::nullopt;
    }
}

// `opaque` (the file decoded without its tRNS chunk) with the pixels of the
// key colour transparent. Compared at full precision: 16-bit samples that
// differ only in their low byte are different colours.
QImage WithKeyTransparent(const QImage& opaque, const KeyColour& key)
{
    const int width = opaque.width(), height = opaque.height();
    if (key.bitDepth == 16) {
        const QImage wide = opaque.convertToFormat(QImage::Format_RGBA64);
        QImage out(width, height, QImage::Format_ARGB32);
        if (wide.isNull() || out.isNull())
            return {};
        for (int y = 0; y < height; ++y) {
            const auto* in = reinterpret_cast<const QRgba64*>(wide.constScanLine(y));
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgba64 c = in[x];
                const bool isKey = c.red() == key.sample[0] && c.green() == key.sample[1] && c.blue() == key.sample[2];
                line[x] = qRgba(c.red8(), c.green8(), c.blue8(), isKey ? 0 : c.alpha8());
            }
        }
        return out;
    }
    // Below 16 bits every sample value has its own 8-bit value.
    QImage out = opaque.convertToFormat(QImage::Format_ARGB32);
    if (out.isNull())
        return {};
    const quint32 max = (1u << key.bitDepth) - 1;
    const QRgb colour = qRgb(static_cast<int>(key.sample[0] * 255 / max), static_cast<int>(key.sample[1] * 255 / max),
                             static_cast<int>(key.sample[2] * 255 / max));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            if ((line[x] & 0x00FFFFFFu) == (colour & 0x00FFFFFFu))
                line[x] &= 0x00FFFFFFu;
    }
    return out;
}

}  // namespace

std::optional<QImage> LoadKeyColourPng(const QString& path)
{
    QFile file(FileNameForQt(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<KeyColour> key = FindKeyColour(file);
    if (!key || !file.seek(0))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    bytes.remove(key->chunkStart, key->chunkSize);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoTransform(false);
    const QImage opaque = reader.read();
    if (opaque.isNull())
        return QImage();
    return WithKeyTransparent(opaque, *key);
}
