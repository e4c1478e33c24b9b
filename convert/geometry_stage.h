// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion_options.h"

#include <QImage>
#include <QSize>
#include <QString>

// The step between decoding and encoding that may change a picture's pixels
// and size (turns, mirrors). Every size shown or written (table, index,
// header comments, tooltips, list summary, preview, cost estimate) comes
// from StoredSize, so that such a step changes them all at once. No option
// changes the geometry yet: pictures keep the size and pixels decoded.

// `image` as it is encoded with `options`, in place.
void ApplyGeometry(QImage& image, const ConversionOptions& options);

// The size a picture of `decoded` size has once through ApplyGeometry.
QSize StoredSize(const QSize& decoded, const ConversionOptions& options);

// The stored size of the picture at `path`, from its header where the
// format allows; (0, 0) when the file cannot be read as a picture.
QSize StoredPictureSize(const QString& path, const ConversionOptions& options);
