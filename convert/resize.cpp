// SPDX-License-Identifier: MIT
#include "convert/resize.h"

#include "convert/atomic_file.h"
#include "convert/image_services.h"
#include "convert/picture_format.h"

#include <QFileInfo>

QString ResizePicture(const QString& path, int width, int height, ResizeMode mode, bool keepAspect)
{
    if (width < kMinResizeSide || width > kMaxResizeSide || height < kMinResizeSide
        || height > kMaxResizeSide)
        return QStringLiteral("新的宽度和高度须在%1到%2之间").arg(kMinResizeSide).arg(kMaxResizeSide);
    if (!QFileInfo::exists(path))
        return QStringLiteral("文件已不存在");
    const PictureFormat format = DetectPictureFormat(path);
    if (format == PictureFormat::Unknown)
        return QStringLiteral("无法以这种文件格式保存");
    // Never replace a picture that cannot be read with a blank one.
    const QImage source = LoadPicture(path);
    if (source.isNull())
        return QStringLiteral("无法读取图片");

    // Drawn on opaque white in every format, a GIF's transparent colour too:
    // the module has no transparency, so the picture shows as it will there.
    const QImage resized = RenderResized(source, QSize(width, height), mode, keepAspect);
    const QByteArray bytes = EncodePictureFile(resized, format);
    if (bytes.isEmpty())
        return QStringLiteral("无法将新图片编码为%1格式").arg(QLatin1String(PictureFormatName(format)));
    return ReplaceFileAtomically(path, bytes);
}
