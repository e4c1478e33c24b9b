// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion_options.h"
#include "convert/orientation.h"

#include <QImage>
#include <QSize>
#include <QString>

// The step between decoding and encoding that may change a picture's pixels
// and size: the EXIF turn (with auto-orient), the rotation and the mirror,
// done as one orientation in one pass. Decoding never turns a picture by
// itself: `exif` is what the picture's EXIF orientation asks for (see
// DecodePicture). Every size shown or written (table, index, header
// comments, tooltips, list summary, preview, cost estimate) comes from
// StoredSize, so that the options change them all at once.

// The orientation `options` give a picture whose EXIF orientation asks for
// `exif`: that turn when auto-orienting, then the rotation, then the mirror.
Orientation GeometryOf(const ConversionOptions& options, Orientation exif = {});

// `image` as it is encoded with `options`, in place; nothing changes with
// the options at their defaults.
void ApplyGeometry(QImage& image, const ConversionOptions& options, Orientation exif = {});
// The same for one picture after another: a quarter turn, which cannot stay
// in the picture's memory, is written into `spare`'s where it has the shape
// already, and `spare` then holds the memory the picture was decoded into,
// for the next picture to decode into.
void ApplyGeometry(QImage& image, const ConversionOptions& options, Orientation exif, QImage& spare);

// The size a picture of `decoded` size has once through ApplyGeometry.
QSize StoredSize(const QSize& decoded, const ConversionOptions& options, Orientation exif = {});

// The stored size of the picture at `path`, from its header where the
// format allows (its EXIF orientation too); (0, 0) when the file cannot be
// read as a picture.
QSize StoredPictureSize(const QString& path, const ConversionOptions& options);
