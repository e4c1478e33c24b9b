#include "convert/image_services.h"

#include <QImageReader>

namespace {

constexpr int kAllocationLimitMiB = 2048;

void PrepareReader(QImageReader& reader)
{
    reader.setAutoTransform(false);
    reader.setDecideFormatFromContent(true);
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

QSize ReadPictureSize(const QString& path)
{
    QImageReader reader(path);
    PrepareReader(reader);
    if (!reader.canRead())
        return {0, 0};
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
    QImageReader reader(path);
    PrepareReader(reader);
    return reader.size();
}

QImage LoadPicture(const QString& path)
{
    QImageReader reader(path);
    PrepareReader(reader);
    return ToStraightArgb(reader.read());
}

QImage LoadPictureScaled(const QString& path, QSize box)
{
    QImageReader reader(path);
    PrepareReader(reader);
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty() && box.isValid() && !box.isEmpty()
        && (full.width() > box.width() || full.height() > box.height()))
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return ToStraightArgb(reader.read());
}
