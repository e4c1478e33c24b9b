// SPDX-License-Identifier: MIT
#include "app/pixel_view.h"

#include <QPainter>
#include <cmath>

CPixelView::CPixelView(QWidget* parent) : QWidget(parent) {}

void CPixelView::SetImage(const QImage& image)
{
    m_image = image;
    resize(ZoomedSize());
    update();
}

void CPixelView::SetZoom(double zoom)
{
    m_zoom = zoom;
    resize(ZoomedSize());
    update();
}

QSize CPixelView::ZoomedSize() const
{
    if (m_image.isNull())
        return {0, 0};
    const auto side = [this](int pixels) { return std::max(1, static_cast<int>(std::floor(pixels * m_zoom))); };
    return {side(m_image.width()), side(m_image.height())};
}

void CPixelView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    // Nearest neighbour: the pixels are what is looked at.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(QPoint(0, 0), ZoomedSize()), m_image);
}
