// SPDX-License-Identifier: MIT
#include "app/pixel_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace {

// Paints a picture at a zoom and translates between widget points and picture pixels. Setting the
// image or the zoom resizes the widget to the zoomed size, which is also the rectangle painted, so
// layout, painting and hit testing agree. Mouse input changes neither image nor zoom here; it only
// leaves as signals.
const QColor kCheckerLight(204, 204, 204);
const QColor kCheckerDark(153, 153, 153);

// The tile is two squares by two, 16 × 16 pixels, so the brush repeats it without a seam.
QBrush CheckerBrush()
{
    QPixmap tile(2 * PixelView::kCheckerSquare, 2 * PixelView::kCheckerSquare);
    tile.fill(kCheckerLight);
    QPainter painter(&tile);
    const int s = PixelView::kCheckerSquare;
    painter.fillRect(s, 0, s, s, kCheckerDark);
    painter.fillRect(0, s, s, s, kCheckerDark);
    return QBrush(tile);
}

}  // namespace

// Without tracking, move events come only while a button is held, and hovering would report
// nothing.
PixelView::PixelView(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void PixelView::SetImage(const QImage& image)
{
    m_image = image;
    resize(ZoomedSize());
    update();
}

void PixelView::SetZoom(double zoom)
{
    m_zoom = zoom;
    resize(ZoomedSize());
    update();
}

QSize PixelView::ZoomedSize() const
{
    if (m_image.isNull())
        return {0, 0};
    // 3 pixels at 0.5 give 1; 10 pixels at 1/16 give 0.625, floored to 0 and raised to 1.
    const auto side = [this](int pixels) { return std::max(1, static_cast<int>(std::floor(pixels * m_zoom))); };
    return {side(m_image.width()), side(m_image.height())};
}

QPoint PixelView::PixelAt(QPointF point) const
{
    // A plain cast would round -0.5 to 0 and report a pixel for a point just outside; floor gives
    // -1. A null image contains no pixel.
    const QPoint pixel(static_cast<int>(std::floor(point.x() / m_zoom)), static_cast<int>(std::floor(point.y() / m_zoom)));
    return m_image.rect().contains(pixel) ? pixel : QPoint(-1, -1);
}

void PixelView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QRect target(QPoint(0, 0), ZoomedSize());
    if (m_image.hasAlphaChannel())
        painter.fillRect(target, CheckerBrush());
    // Nearest neighbour: the pixels are what is looked at.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, m_image);
}

void PixelView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // A purely sideways wheel movement is left to the parent widget.
    if (delta == 0) {
        event->ignore();
        return;
    }
    // Qt reports 120 per wheel notch, so a fine wheel's 60 is half a step.
    emit wheelZoomed(delta / 120.0, event->position());
    event->accept();
}

void PixelView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragFrom = event->globalPosition().toPoint();
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void PixelView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        const QPoint now = event->globalPosition().toPoint();
        const QPoint delta = now - m_dragFrom;
        // Each signal carries only the way since the last move: from 100 to 110 to 115 sends 10,
        // then 5.
        m_dragFrom = now;
        if (!delta.isNull())
            emit dragged(delta);
    }
    emit hovered(PixelAt(event->position()));
    event->accept();
}

void PixelView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        unsetCursor();
    }
    event->accept();
}

void PixelView::leaveEvent(QEvent* event)
{
    emit hovered(QPoint(-1, -1));
    QWidget::leaveEvent(event);
}
