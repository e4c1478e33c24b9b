// SPDX-License-Identifier: MIT
#include "convert/image_services.h"

#include "convert/file_path.h"
#include "convert/png_key_colour.h"

#include <QImageReader>

namespace {

constexpr int kAllocationLimitMiB = 2048;

void PrepareReader(QImageReader& reader)
{
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
}

void TellOrientation(QImageReader& reader, Orientation* exif)
{
    if (exif)
        *exif = OrientationOf(reader.transformation());
}

// The same for a picture not read through a reader of its own.
void TellOrientation(const QString& path, Orientation* exif)
{
    if (!exif)
        return;
    QImageReader reader(FileNameForQt(path));
    PrepareReader(reader);
    TellOrientation(reader, exif);
}

QImage ToStraightArgb(QImage image)
{
    if (image.isNull())
        return {};
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    return image;
}

}  // namespace

void ConfigureImageServices() { QImageReader::setAllocationLimit(kAllocationLimitMiB); }

QSize ReadPictureSize(const QString& path, Orientation* exif)
{
    if (exif)
        *exif = {};
    QImageReader reader(FileNameForQt(path));
    PrepareReader(reader);
    if (!reader.canRead())
        return {0, 0};
    TellOrientation(reader, exif);
    QSize size = reader.size();
    if (!size.isValid()) {
        // Formats without a cheap size read: decode once.
        const QImage image = reader.read();
        size = image.isNull() ? QSize(0, 0) : image.size();
    }
    return size;
}

QSize ReadPictureHeaderSize(const QString& path)
{
    QImageReader reader(FileNameForQt(path));
    PrepareReader(reader);
    return reader.size();
}

QImage LoadPicture(const QString& path, Orientation* exif)
{
    if (std::optional<QImage> keyed = LoadKeyColourPng(path)) {
        TellOrientation(path, exif);
        return *keyed;
    }
    QImageReader reader(FileNameForQt(path));
    PrepareReader(reader);
    TellOrientation(reader, exif);
    return ToStraightArgb(reader.read());
}

bool DecodePicture(const QString& path, QImage& image, Orientation* exif)
{
    if (std::optional<QImage> keyed = LoadKeyColourPng(path)) {
        image = *keyed;
        TellOrientation(path, exif);
        return !image.isNull();
    }
    QImageReader reader(FileNameForQt(path));
    PrepareReader(reader);
    TellOrientation(reader, exif);
    // The GIF decoder, for one, draws over what the image held before.
    const QByteArray format = reader.format();
    const bool fillsEveryPixel = format == "png" || format == "jpeg";
    if (!fillsEveryPixel || image.size() != reader.size() || image.format() != reader.imageFormat())
        image = QImage();  // never two pictures' memory at once
    if (!reader.read(&image)) {
        image = QImage();
        return false;
    }
    return true;
}

QImage LoadPictureScaled(const QString& path, QSize box)
{
    const auto fits = [&box](QSize full) {
        return !box.isValid() || box.isEmpty() || (full.width() <= box.width() && full.height() <= box.height());
    };
    const auto scaled = [&box](const QImage& image) {
        return image.scaled(image.size().scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // A PNG with a key colour is decoded whole (see LoadKeyColourPng), then scaled.
    if (std::optional<QImage> keyed = LoadKeyColourPng(path)) {
        if (keyed->isNull() || fits(keyed->size()))
            return *keyed;
        return scaled(*keyed);
    }
    QImageReader reader(FileNameForQt(path));
    PrepareReader(reader);
    const QSize full = reader.size();
    // Only the JPEG decoder scales while decoding, and saves work by it. The
    // others scale after decoding, which on a one-bit palette picture gives
    // black and white: those are scaled here, in full colour.
    if (reader.format() == "jpeg" && full.isValid() && !full.isEmpty() && !fits(full)) {
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        return ToStraightArgb(reader.read());
    }
    const QImage image = ToStraightArgb(reader.read());
    if (image.isNull() || fits(image.size()))
        return image;
    return scaled(image);
}
