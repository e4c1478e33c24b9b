// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QIODevice>
#include <QString>
#include <cstdint>

enum class UnpackOutcome {
    Written,  // the PNG file is in place
    Empty,    // a 0-pixel picture: nothing written
    Failed,   // see the error; a previous PNG file of that name stays as it was
};

// Writes the picture of `width` × `height` pixels stored at byte `at` of
// `file` (its layout's bytes, see StoredLayout: an indexed picture's palette
// first) as the PNG file `pngPath`, every pixel as the module or panel shows
// it (see picture_decoding.h), opaque 8-bit RGB, or 8-bit RGBA for a format
// that keeps alpha (the indexed ones too, their palettes' alpha).
// The pixels are read, expanded and compressed a band at a time, so memory
// stays small whatever the size. The PNG file is put in place only once
// complete, as a file of its own at that name: a symbolic link there is
// replaced, not written through.
//
// Fails, with `error` in words for the user and before anything is
// written, when the byte count does not fit 64 bits, a side is beyond what
// PNG holds, or the pixels reach past the end of the file.
UnpackOutcome UnpackModulePicture(QIODevice& file, uint64_t at, uint32_t width, uint32_t height, PixelFormat depth,
                                  ByteOrder order, const QString& pngPath, QString& error);
