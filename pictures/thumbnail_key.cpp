// SPDX-License-Identifier: MIT
#include "pictures/thumbnail_key.h"

#include "convert/image_services.h"
#include "convert/module_view.h"

size_t qHash(const ThumbnailKey& key, size_t seed) noexcept
{
    if (!key.moduleView)
        return qHash(key.path, seed);
    // Every option through its own description, so that a new one counts.
    const Conversion& c = *key.moduleView;
    return qHashMulti(seed, key.path, PixelFormatName(c.format), ConversionOptionsKey(c.options));
}

QImage FinishThumbnail(const QImage& image, const ThumbnailKey& key, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    QImage sized = image.size() == size ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (key.moduleView)
        sized = ModuleView(sized.convertToFormat(QImage::Format_ARGB32), *key.moduleView);
    return sized.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage MakeThumbnail(const QString& path, QSize size) { return MakeThumbnail(ThumbnailKey(path), size); }

QImage MakeThumbnail(const ThumbnailKey& key, QSize size)
{
    if (size.isEmpty())
        return {};
    return FinishThumbnail(LoadPictureScaled(key.path, size), key, size);
}
