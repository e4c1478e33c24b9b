// SPDX-License-Identifier: MIT
#include "convert/module_view.h"

#include "convert/pixel_encoding.h"

#include <vector>

uint32_t ExpandPixel(const uint8_t* bytes, ColorDepth depth, ByteOrder order)
{
    if (depth == ColorDepth::Rgb888)
        return 0xFF000000u | uint32_t{bytes[0]} << 16 | uint32_t{bytes[1]} << 8 | bytes[2];
    const uint32_t v = order == ByteOrder::Big ? (uint32_t{bytes[0]} << 8 | bytes[1])
                                               : (uint32_t{bytes[1]} << 8 | bytes[0]);
    const uint32_t r5 = v >> 11, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
    const uint32_t r8 = r5 << 3 | r5 >> 2, g8 = g6 << 2 | g6 >> 4, b8 = b5 << 3 | b5 >> 2;
    return 0xFF000000u | r8 << 16 | g8 << 8 | b8;
}

QImage ModuleView(const QImage& picture, const ConversionSettings& settings)
{
    if (picture.isNull())
        return {};
    const int width = picture.width();
    const int bpp = BytesPerPixel(settings.depth);
    std::vector<uint8_t> encoded(ConvertedSize(static_cast<uint64_t>(width), static_cast<uint64_t>(picture.height()),
                                               settings.depth));
    // The module takes little-endian pixels whatever the export's order; the
    // download's own encoder makes them.
    const ConversionSettings module = settings.ForModule();
    EncodeImage(picture, module, encoded.data());
    QImage view(picture.size(), QImage::Format_RGB32);
    const uint8_t* in = encoded.data();
    for (int y = 0; y < view.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(view.scanLine(y));
        for (int x = 0; x < width; ++x, in += bpp)
            row[x] = ExpandPixel(in, module.depth, module.byteOrder);
    }
    return view;
}
