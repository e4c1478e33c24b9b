// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/orientation.h"

#include <QImage>
#include <cstdint>

// What the module shows of a picture: encoded with `settings`, then each
// channel expanded back to 8 bits by bit replication (r8 = r5 << 3 | r5 >> 2,
// g8 = g6 << 2 | g6 >> 4, b8 as r8; 24-bit pixels as they are), after the
// geometry stage (`exif`: what the picture's EXIF orientation asks for, see
// DecodePicture). An opaque Format_RGB32 image of the stored size; null for
// a null picture. The byte order does not change what the module shows.
QImage ModuleView(const QImage& picture, const Conversion& settings, Orientation exif = {});

// One encoded pixel (the format's bytes, its words in `order`) as the module shows it,
// 0xAARRGGBB (alpha 0xFF for a format without alpha). For the formats of
// bits `bytes` is what their pack gives (see PixelFormatInfo).
uint32_t ExpandPixel(const uint8_t* bytes, PixelFormat depth, ByteOrder order = ByteOrder::Little);
