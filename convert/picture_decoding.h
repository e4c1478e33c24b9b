// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QImage>
#include <cstdint>

// Stored pictures read back (see StoredLayout), as the module or a panel
// shows them: straight ARGB, alpha 0xFF for a format without alpha.

// The 2^bits palette entries of an indexed picture from its B, G, R, A
// bytes into `palette`.
void DecodePalette(const uint8_t* bytes, PixelFormat format, QRgb* palette);

// The bytes that hold `count` pixels of one stored row from a pixel that
// begins a byte (a multiple of 8 pixels into the row): in Pages layout one
// byte a column.
uint64_t SpanBytes(uint64_t count, PixelFormat format);

// `count` pixels of one row from `bytes`, which start at a pixel that begins
// a byte, into `out`. In Pages layout `bytes` are the columns of the row's
// page and `pageRow` (y mod 8) the bit read; `palette` is read by the
// indexed formats only; `order` by formats of words.
void DecodePixels(const uint8_t* bytes, uint64_t count, PixelFormat format, ByteOrder order, const QRgb* palette,
                  int pageRow, QRgb* out);

// A whole picture's stored bytes (ConvertedSize of them) as a straight
// ARGB32 image; null for a picture without pixels.
QImage DecodePicture(const uint8_t* bytes, int width, int height, PixelFormat format, ByteOrder order);
