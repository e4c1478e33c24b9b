// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/orientation.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// What a thumbnail is made from, besides the file's version and the size it
// is made at: the file, and whether it shows the picture itself or what the
// module shows of it with some conversion settings. Thumbnails of one file
// made differently are kept apart, so that switching between them finds
// both ready. A path converts to the key of the picture itself.
struct ThumbnailKey {
    // `upright`: the picture itself turned as its EXIF orientation says; the
    // module's view follows its own options instead.
    ThumbnailKey(const QString& file = {}, std::optional<Conversion> module = std::nullopt,  // NOLINT: implicit on purpose
                 bool upright = false)
        : path(file), moduleView(module), autoOrient(module ? module->options.autoOrient : upright)
    {
    }
    QString path;
    // The module's view with these settings (ModuleView); none: the picture.
    std::optional<Conversion> moduleView;
    // Turned as the EXIF orientation says (the module view's own option).
    bool autoOrient = false;
    bool operator==(const ThumbnailKey&) const = default;
};
size_t qHash(const ThumbnailKey& key, size_t seed = 0) noexcept;

// How the key shows a picture whose EXIF orientation asks for `exif`: the
// module's view through the geometry stage, the picture itself upright or
// as stored.
Orientation ShownOrientation(const ThumbnailKey& key, Orientation exif);

// `image` (the picture as stored, at any size) brought to exactly `size`
// (scaled smoothly), as the key shows it, `exif` as for ShownOrientation:
// the module's view is made from the thumbnail-sized picture, so it shows the
// module's colours at the size painted. In the format the painter blits
// fastest; null for a null image or an empty size.
QImage FinishThumbnail(const QImage& image, const ThumbnailKey& key, QSize size, Orientation exif = {});

// A thumbnail of exactly `size` from the file: decoded at reduced size where
// the format allows, then finished as above (its EXIF orientation read when
// the key turns it). Null when the file cannot be read or the size is empty.
QImage MakeThumbnail(const QString& path, QSize size);
QImage MakeThumbnail(const ThumbnailKey& key, QSize size);
