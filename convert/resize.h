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
// words for the user; empty on success. The original is not kept.
QString ResizePicture(const QString& path, int width, int height, ResizeMode mode, bool keepAspect);

// How a resize that keeps the original went.
struct TrashedResize {
    QString error;     // empty on success
    QString trashed;   // where the original is now, on success
    QString file;      // the file replaced (a link's target): where RestoreTrashedOriginal puts it back
    bool noTrash = false;  // failed only because no trash takes the original here
};

// As ResizePicture, but the original file first goes to the desktop's trash
// (the freedesktop trash, where the file manager can restore it): the new
// picture is written completely, then the original moved to the trash, then
// the new one put in its place; should that fail, the original comes back.
// Where no trash can take the original (a file system without a trash
// folder, a file with several hard links), nothing is changed and
// `noTrash` is set: the caller may ask and then use ResizePicture.
TrashedResize ResizePictureToTrash(const QString& path, int width, int height, ResizeMode mode, bool keepAspect);

// Puts the original that ResizePictureToTrash moved to `trashed` back at
// `path`, in place of what is there, and removes it from the trash's list.
// Returns the reason of a failure; empty on success.
QString RestoreTrashedOriginal(const QString& trashed, const QString& path);

// The limits of the new width and height.
constexpr int kMinResizeSide = 1;
constexpr int kMaxResizeSide = 2000;
