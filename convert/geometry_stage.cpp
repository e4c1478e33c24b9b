// SPDX-License-Identifier: MIT
#include "convert/geometry_stage.h"

#include "convert/image_services.h"

#include <new>
#include <utility>

// Turns the options and the EXIF orientation into one orientation and applies it to pixels or only
// to a size. GeometryOf fixes the order: EXIF turn, rotation, mirror. ApplyGeometry and StoredSize
// both go through it, so a size worked out beforehand matches the picture encoded later.
Orientation GeometryOf(const ConversionOptions& options, Orientation exif)
{
    const Orientation upright = options.autoOrient ? exif : Orientation();
    const Orientation turned = upright.Then({static_cast<int>(options.rotation), false});
    switch (options.mirror) {
    case Mirror::Horizontal: return turned.Then({0, true});
    case Mirror::Vertical: return turned.Then({2, true});
    case Mirror::None: break;
    }
    return turned;
}

void ApplyGeometry(QImage& image, const ConversionOptions& options, Orientation exif)
{
    QImage spare;
    ApplyGeometry(image, options, exif, spare);
}

void ApplyGeometry(QImage& image, const ConversionOptions& options, Orientation exif, QImage& spare)
{
    const Orientation o = GeometryOf(options, exif);
    if (o.IsNone() || image.isNull())
        return;
    if (!o.SwapsSides()) {
        // Mirrors and the half turn stay in the picture's own memory.
        const bool horizontal = o.mirrored != (o.quarterTurns == 2);
        // A half turn is a flip on both axes, so a mirror added to it cancels the horizontal one:
        // {2, false} flips both ways, {2, true} only vertically. Moving the image lets Qt reuse
        // its pixels.
        image = std::move(image).mirrored(horizontal, o.quarterTurns == 2);
        return;
    }
    OrientInto(image, o, spare);
    std::swap(image, spare);
    if (image.isNull())
        throw std::bad_alloc();  // as any other allocation of the conversion
}

QSize StoredSize(const QSize& decoded, const ConversionOptions& options, Orientation exif)
{
    return GeometryOf(options, exif).Apply(decoded);
}

QSize StoredPictureSize(const QString& path, const ConversionOptions& options)
{
    Orientation exif;
    const QSize size = ReadPictureSize(path, options.autoOrient ? &exif : nullptr);
    return StoredSize(size, options, exif);
}
