// SPDX-License-Identifier: MIT
#include "convert/module_view.h"

#include "convert/geometry_stage.h"
#include "convert/picture_decoding.h"
#include "convert/pixel_encoding.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Gives the colours that pixels have after a round trip through an export format. ModuleView
// applies the geometry, encodes the whole picture and unpacks it again, pixel by pixel or, for
// formats without whole-byte pixels, through DecodePicture. ExpandPixel unpacks a single pixel
// whose word may be in either byte order.
uint32_t ExpandPixel(const uint8_t* bytes, PixelFormat format, ByteOrder order)
{
    const PixelFormatInfo& info = FormatInfo(format);
    if (order == ByteOrder::Little || info.wordBytes == 0)
        return info.unpack(bytes);
    uint8_t little[8];
    // unpack takes the word little-endian, so only the first wordBytes are reversed and any bytes
    // after them keep their place: with wordBytes 2, F8 00 80 becomes 00 F8 80.
    std::reverse_copy(bytes, bytes + info.wordBytes, little);
    std::memcpy(little + info.wordBytes, bytes + info.wordBytes,
                static_cast<size_t>(std::max(0, BytesPerPixel(format) - info.wordBytes)));
    return info.unpack(little);
}

QImage ModuleView(const QImage& picture, const Conversion& settings, Orientation exif)
{
    if (picture.isNull())
        return {};
    // What the module shows is the picture through the geometry stage.
    QImage stored = picture;
    ApplyGeometry(stored, settings.options, exif);
    // Read after the geometry stage, since a quarter turn swaps the sides: a 100 x 40 picture is
    // then 40 wide.
    const int width = stored.width();
    const int bpp = BytesPerPixel(settings.format);
    std::vector<uint8_t> encoded(ConvertedSize(static_cast<uint64_t>(width), static_cast<uint64_t>(stored.height()),
                                               settings.format));
    // The module takes little-endian pixels whatever the export's order; the
    // download's own encoder makes them.
    const Conversion module = settings.ForModule();
    EncodeImage(stored, module, encoded.data());
    QImage view(stored.size(), QImage::Format_RGB32);
    if (!IsWholeBytePixels(module.format)) {
        // Rows of bits, pages or a palette: read back as a whole.
        const QImage decoded = DecodePicture(encoded.data(), width, view.height(), module.format, ByteOrder::Little);
        for (int y = 0; y < view.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(decoded.constScanLine(y));
            auto* row = reinterpret_cast<QRgb*>(view.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = in[x] | 0xFF000000u;
        }
        return view;
    }
    const auto unpack = FormatInfo(module.format).unpack;
    const uint8_t* in = encoded.data();
    for (int y = 0; y < view.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(view.scanLine(y));
        // `in` runs on across row ends, because the encoded rows follow each other without
        // padding.
        for (int x = 0; x < width; ++x, in += bpp)
            row[x] = unpack(in);
    }
    return view;
}
