// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/pixel_encoding.h"

#include <QByteArray>
#include <QImage>
#include <optional>
#include <utility>

// Conversion settings in one expression, and pictures whose bytes the
// options change.
namespace conversion_fixtures {

inline Conversion Settings(PixelFormat depth, Dithering dithering = Dithering::None,
                                   std::optional<uint32_t> background = std::nullopt,
                                   ByteOrder order = ByteOrder::Little)
{
    Conversion s;
    s.format = depth;
    s.options.dithering = dithering;
    s.options.background = background;
    s.options.byteOrder = order;
    return s;
}

// Options that turn and mirror the pictures, the others at their defaults.
inline ConversionOptions Turned(Rotation rotation, Mirror mirror = Mirror::None, bool autoOrient = false)
{
    ConversionOptions o;
    o.rotation = rotation;
    o.mirror = mirror;
    o.autoOrient = autoOrient;
    return o;
}

// Every pixel a different colour between the module's levels, and alpha
// from opaque to fully transparent, so that dithering and a background both
// change bytes.
inline QImage Varied(int width, int height, int seed = 0)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgba((x * 7 + seed) & 255, (y * 5 + x * 3) & 255, (x * y + seed * 11) & 255,
                           (x + 2 * y) % 3 == 0 ? 255 : (x * 13 + y * 29) & 255);
    }
    return image;
}

// The bytes EncodeImage gives for the whole picture with `settings`.
inline QByteArray WithRules(const QImage& image, const Conversion& settings)
{
    QByteArray out(static_cast<qsizetype>(ConvertedSize(image.width(), image.height(), settings.format)), '\0');
    EncodeImage(image, settings, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

// 16-bit pixels with their two bytes swapped.
inline QByteArray SwappedPairs(QByteArray bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

}  // namespace conversion_fixtures
