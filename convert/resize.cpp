#include "convert/resize.h"

#include "convert/atomic_file.h"
#include "convert/image_services.h"
#include "convert/picture_format.h"

#include <QFileInfo>

QString ResizePicture(const QString& path, int width, int height, ResizeMode mode, bool keepAspect)
{
    if (width < kMinResizeSide || width > kMaxResizeSide || height < kMinResizeSide
        || height > kMaxResizeSide)
        return QStringLiteral("the new size must lie between %1 and %2").arg(kMinResizeSide).arg(kMaxResizeSide);
    if (!QFileInfo::exists(path))
        return QStringLiteral("the file no longer exists");
    const PictureFormat format = DetectPictureFormat(path);
    if (format == PictureFormat::Unknown)
        return QStringLiteral("no encoder for this kind of file");
    // Never replace a picture that cannot be read with a blank one.
    const QImage source = LoadPicture(path);
    if (source.isNull())
        return QStringLiteral("the picture cannot be read");

    // Drawn on opaque white in every format, a GIF's transparent colour too:
    // the module has no transparency, so the picture shows as it will there.
    const QImage resized = RenderResized(source, QSize(width, height), mode, keepAspect, false);
    const QByteArray bytes = EncodePictureFile(resized, format);
    if (bytes.isEmpty())
        return QStringLiteral("the new picture cannot be encoded as %1").arg(QLatin1String(PictureFormatName(format)));
    return ReplaceFileAtomically(path, bytes);
}
