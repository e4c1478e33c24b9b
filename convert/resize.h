// SPDX-License-Identifier: MIT
#pragma once
#include "convert/resize_geometry.h"

#include <QString>

// Rewrites the picture file `path` as a picture of exactly width x height
// (each 1 to 2000), fitted by `mode`, in the file's own format (BMP, JPEG,
// PNG or GIF, from its content or else its extension), drawn on opaque
// white and saved without transparency (a GIF's too). The file is replaced
// only once the new picture is completely on disk; a picture that cannot be
// read, encoded or saved is left byte for byte as it was, and so is one the
// user may not write (see CAtomicFile). Returns the reason of a failure, in
// words for the user; empty on success.
QString ResizePicture(const QString& path, int width, int height, ResizeMode mode, bool keepAspect);

// The limits of the new width and height.
constexpr int kMinResizeSide = 1;
constexpr int kMaxResizeSide = 2000;
