// SPDX-License-Identifier: MIT
#include "convert/picture_unpack.h"

#include "convert/module_view.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"

#include <QByteArray>
#include <limits>

bool ReadModulePicture(QIODevice& file, uint64_t at, uint32_t width, uint32_t height, ColorDepth depth, ByteOrder order,
                       QImage& image, QString& error)
{
    image = QImage();
    const uint64_t bytes = ConvertedSize(width, height, depth);
    const uint64_t fileSize = static_cast<uint64_t>(file.size());
    if (at > fileSize || bytes > fileSize - at) {
        error = QStringLiteral("its %1 bytes at %2 reach past the end of the file (%3 bytes)")
                    .arg(QString::number(bytes), IndexAddress(at), QString::number(fileSize));
        return false;
    }
    if (bytes == 0)
        return true;
    constexpr uint32_t kMaxSide = std::numeric_limits<int>::max();
    if (width <= kMaxSide && height <= kMaxSide)
        image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull()) {
        error = QStringLiteral("%1 x %2 pixels are too many to hold").arg(width).arg(height);
        return false;
    }
    const int bpp = BytesPerPixel(depth);
    const qint64 rowBytes = static_cast<qint64>(width) * bpp;
    QByteArray row;
    if (!file.seek(static_cast<qint64>(at))) {
        error = file.errorString();
        image = QImage();
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        row = file.read(rowBytes);
        if (row.size() != rowBytes) {
            error = file.errorString();
            image = QImage();
            return false;
        }
        const auto* in = reinterpret_cast<const uint8_t*>(row.constData());
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, in += bpp)
            out[x] = ExpandPixel(in, depth, order);
    }
    return true;
}
