#include "convert/picture_format.h"

#include "convert/gif_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

PictureFormat FromName(const QByteArray& name)
{
    const QByteArray n = name.toLower();
    if (n == "bmp" || n == "dib")
        return PictureFormat::Bmp;
    if (n == "jpeg" || n == "jpg")
        return PictureFormat::Jpeg;
    if (n == "png")
        return PictureFormat::Png;
    if (n == "gif")
        return PictureFormat::Gif;
    return PictureFormat::Unknown;
}

}  // namespace

const char* PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Png: return "png";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Unknown: break;
    }
    return "";
}

PictureFormat FormatFromExtension(const QString& path)
{
    return FromName(QFileInfo(path).suffix().toLatin1());
}

PictureFormat DetectPictureFormat(const QString& path)
{
    // Content first: a PNG named .jpg is rewritten as the PNG it is.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const PictureFormat byContent = FromName(reader.format());
    if (byContent != PictureFormat::Unknown)
        return byContent;
    return FormatFromExtension(path);
}

QByteArray EncodePictureFile(const QImage& image, PictureFormat format)
{
    if (image.isNull())
        return {};
    if (format == PictureFormat::Gif)
        return EncodeGif(image);
    if (format == PictureFormat::Unknown)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, PictureFormatName(format));
    if (!writer.write(image))
        return {};
    return bytes;
}
