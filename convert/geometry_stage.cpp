// SPDX-License-Identifier: MIT
#include "convert/geometry_stage.h"

#include "convert/image_services.h"

void ApplyGeometry(QImage&, const ConversionOptions&) {}

QSize StoredSize(const QSize& decoded, const ConversionOptions&) { return decoded; }

QSize StoredPictureSize(const QString& path, const ConversionOptions& options)
{
    return StoredSize(ReadPictureSize(path), options);
}
