// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// The small JPEG picture a camera embeds in a JPEG's EXIF block (the second
// image file directory), decoded; null when the file holds none. Only the
// file's first segments are read, so this costs far less than decoding
// the picture, even at reduced size.
QImage ReadExifThumbnail(const QString& path);
// The same from the file's leading bytes.
QImage ExifThumbnailOf(const QByteArray& head);
