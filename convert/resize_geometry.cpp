// SPDX-License-Identifier: MIT
#include "convert/resize_geometry.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Rounds up, ignoring the last bits of floating-point noise (600.0000001
// pixels is 600 pixels).
int CeilPixels(double v) { return static_cast<int>(std::ceil(v - 1e-6)); }

// The whole source pixels that plan.source touches, premultiplied so that
// scaling lets transparent pixels lend no colour to their neighbours.
QImage NeededPart(const QImage& source, const ResizePlan& plan)
{
    const int needW = std::clamp(CeilPixels(plan.source.width()), 1, source.width());
    const int needH = std::clamp(CeilPixels(plan.source.height()), 1, source.height());
    const QImage part = (needW == source.width() && needH == source.height())
                            ? source
                            : source.copy(0, 0, needW, needH);
    return part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// `part` (from NeededPart) scaled so that `plan.source` covers exactly
// plan.target's size from the top-left corner. Only the needed pixels are
// scaled, so an extreme enlargement stays within the target's size plus one
// source pixel.
QImage ScaleForPlan(const QImage& part, const ResizePlan& plan)
{
    const int needW = part.width(), needH = part.height();
    const double fx = plan.target.width() / plan.source.width();
    const double fy = plan.target.height() / plan.source.height();
    const int outW = std::max(plan.target.width(), static_cast<int>(std::lround(needW * fx)));
    const int outH = std::max(plan.target.height(), static_cast<int>(std::lround(needH * fy)));
    return part.scaled(outW, outH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

ResizePlan PlanResize(QSize source, QSize target, ResizeMode mode, bool keepAspect)
{
    ResizePlan plan;
    const int sw = source.width(), sh = source.height();
    const int w = target.width(), h = target.height();
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0)
        return plan;
    if (mode == ResizeMode::Crop) {
        const int cw = std::min(sw, w), ch = std::min(sh, h);
        plan.source = QRectF(0, 0, cw, ch);
        plan.target = QRect(0, 0, cw, ch);
        return plan;
    }
    plan.scaled = true;
    plan.target = QRect(0, 0, w, h);
    if (!keepAspect) {
        plan.source = QRectF(0, 0, sw, sh);
        return plan;
    }
    const double s = std::min(static_cast<double>(sw) / w, static_cast<double>(sh) / h);
    plan.source = QRectF(0, 0, std::min(w * s, static_cast<double>(sw)),
                         std::min(h * s, static_cast<double>(sh)));
    return plan;
}

QImage RenderResized(const QImage& source, QSize target, ResizeMode mode, bool keepAspect)
{
    if (source.isNull() || target.isEmpty())
        return {};
    const ResizePlan plan = PlanResize(source.size(), target, mode, keepAspect);

    const QImage part = NeededPart(source, plan);
    const QImage placed = plan.scaled ? ScaleForPlan(part, plan) : part;

    QImage layer(target, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), placed, QRect(QPoint(0, 0), plan.target.size()));
    }

    // Outside the copied area the ground shows: opaque white.
    QImage result(target, QImage::Format_RGB32);
    const QRect covered = plan.target;
    for (int y = 0; y < target.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            if (!covered.contains(x, y)) {
                out[x] = qRgb(255, 255, 255);
                continue;
            }
            const QRgb p = in[x];
            // Premultiplied colour over white: c + (255 - a).
            const int ground = 255 - qAlpha(p);
            out[x] = qRgb(std::min(255, qRed(p) + ground), std::min(255, qGreen(p) + ground),
                          std::min(255, qBlue(p) + ground));
        }
    }
    return result;
}
