// SPDX-License-Identifier: MIT
#include "pictures/thumbnail_key.h"

#include "convert/geometry_stage.h"
#include "convert/image_services.h"
#include "convert/module_view.h"

// Hashes thumbnail keys and turns a stored picture into the image a key shows. MakeThumbnail
// decodes the file at a reduced size and hands it to FinishThumbnail, which scales it and then
// turns it or runs the module's view over it. Both take the size as shown and find the stored size
// through ShownOrientation, so they must go on sharing it.
size_t qHash(const ThumbnailKey& key, size_t seed) noexcept
{
    if (!key.moduleView)
        return key.autoOrient ? qHashMulti(seed, key.path, true) : qHash(key.path, seed);
    // Every option through its own description, so that a new one counts.
    const Conversion& c = *key.moduleView;
    return qHashMulti(seed, key.path, PixelFormatName(c.format), ConversionOptionsKey(c.options));
}

Orientation ShownOrientation(const ThumbnailKey& key, Orientation exif)
{
    if (key.moduleView)
        return GeometryOf(key.moduleView->options, exif);
    return key.autoOrient ? exif : Orientation();
}

QImage FinishThumbnail(const QImage& image, const ThumbnailKey& key, QSize size, Orientation exif)
{
    if (image.isNull() || size.isEmpty())
        return {};
    // Scaled as stored, then turned into `size`.
    const Orientation shown = ShownOrientation(key, exif);
    // A quarter turn swaps the sides, so the same Apply leads back from shown to stored: 100x50
    // shown is scaled to 50x100.
    const QSize stored = shown.Apply(size);
    QImage sized =
        image.size() == stored ? image : image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (key.moduleView)
        sized = ModuleView(sized.convertToFormat(QImage::Format_ARGB32), *key.moduleView, exif);
    else
        sized = Oriented(sized, shown);
    return sized.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage MakeThumbnail(const QString& path, QSize size) { return MakeThumbnail(ThumbnailKey(path), size); }

QImage MakeThumbnail(const ThumbnailKey& key, QSize size)
{
    if (size.isEmpty())
        return {};
    Orientation exif;
    // Without autoOrient the header is not read here and exif keeps its default.
    if (key.autoOrient)
        ReadPictureSize(key.path, &exif);
    // Decoded to fit the size as the picture is stored.
    const QSize stored = ShownOrientation(key, exif).Apply(size);
    return FinishThumbnail(LoadPictureScaled(key.path, stored), key, size, exif);
}
