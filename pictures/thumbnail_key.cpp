// SPDX-License-Identifier: MIT
#include "pictures/thumbnail_key.h"

#include "convert/image_services.h"
#include "convert/module_view.h"

size_t qHash(const ThumbnailKey& key, size_t seed) noexcept
{
    if (!key.moduleView)
        return qHash(key.path, seed);
    const ConversionSettings& s = *key.moduleView;
    return qHashMulti(seed, key.path, static_cast<int>(s.depth), static_cast<int>(s.dithering), s.background.has_value(),
                      s.background.value_or(0), static_cast<int>(s.byteOrder));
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
