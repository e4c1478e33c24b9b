// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion_settings.h"

#include <QIODevice>
#include <QImage>
#include <QString>
#include <cstdint>

// Reads a picture of `width` × `height` encoded pixels (rows from the top, no
// padding) at byte `at` of `file` and expands every pixel as the module
// shows it (ExpandPixel): an opaque Format_RGB32 image. False, with `error`
// in words for the user, when the pixels reach past the end of the file or
// cannot be read; a 0 × 0 picture gives a null image.
bool ReadModulePicture(QIODevice& file, uint64_t at, uint32_t width, uint32_t height, ColorDepth depth, ByteOrder order,
                       QImage& image, QString& error);
