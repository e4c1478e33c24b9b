// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QImageIOHandler>
#include <QSize>

// One of the eight ways a picture maps onto a rectangle by quarter turns and
// a mirror: turned `quarterTurns` clockwise, then, when `mirrored`, left and
// right swapped. A vertical mirror is a half turn with a mirror.
struct Orientation {
    int quarterTurns = 0;  // 0 to 3
    bool mirrored = false;

    bool operator==(const Orientation&) const = default;
    bool IsNone() const { return quarterTurns == 0 && !mirrored; }
    // Whether width and height change places.
    bool SwapsSides() const { return quarterTurns % 2 != 0; }
    // This orientation, then `next`, as one.
    Orientation Then(Orientation next) const;
    // The size a picture of `size` has once oriented.
    QSize Apply(QSize size) const { return SwapsSides() ? size.transposed() : size; }
};

// What a picture's EXIF orientation (as QImageReader::transformation gives
// it) asks for to show the picture upright, as photo viewers do.
Orientation OrientationOf(QImageIOHandler::Transformations transformations);

// `image` oriented as `orientation` says, in one pass over its pixels, in
// its own format (one of fewer than 8 bits a pixel becomes Indexed8 with the
// same colours). The image itself, untouched, for no change; null for null.
QImage Oriented(const QImage& image, Orientation orientation);
// The same into `out`, whose memory is written into again when it has the
// oriented size and format already and is no one else's; null when no
// memory can be had.
void OrientInto(const QImage& image, Orientation orientation, QImage& out);

// Whether OrientRowsInto takes `image`: whole bytes a pixel, in a size it
// copies directly.
bool CanOrientRows(const QImage& image);
// Rows `firstRow` to `firstRow` + `band`.height() of Oriented(`image`,
// `orientation`) into `band`, which has the oriented width and `image`'s
// format (see CanOrientRows), so that a picture is encoded turned without
// a whole turned copy. Only the pixels are written.
void OrientRowsInto(const QImage& image, Orientation orientation, int firstRow, QImage& band);
