// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

// How a picture is fitted into its new size.
enum class ResizeMode {
    Crop = 0,     // top-left part copied unscaled; the rest stays white
    Stretch = 1,  // scaled to fill the new size
};

// Which part of the source lands where on the new picture.
struct ResizePlan {
    QRectF source;  // source pixels used, from the source's top-left corner
    QRect target;   // where they go on the new picture
    bool scaled = false;
};

// Crop copies min(source, target) pixels unscaled. Stretch without keepAspect
// maps the whole source onto the whole target. Stretch with keepAspect uses
// the largest top-left part of the source that has the target's proportions
// (the surplus is cut at the right or the bottom, never centred), enlarging a
// smaller source. keepAspect has no effect on Crop.
ResizePlan PlanResize(QSize source, QSize target, ResizeMode mode, bool keepAspect);

// The new picture, exactly `target` in size, opaque (Format_RGB32) on a
// white ground: transparent and partly transparent pixels are blended over
// white.
QImage RenderResized(const QImage& source, QSize target, ResizeMode mode, bool keepAspect);
