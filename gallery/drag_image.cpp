// SPDX-License-Identifier: MIT
#include "gallery/drag_image.h"

#include "pictures/thumbnail_provider.h"

#include <QPainter>

// Shows a dragged picture in a translucent window that lets input through. SetPicture stores the
// key and any thumbnail at hand; without one, EnsureImage reads the picture when the gallery is
// about to show the window or at the first paint. That read uses the window's current size, so the
// geometry has to be set first.
DragImage::DragImage(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                         | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWindowOpacity(kAlpha / 255.0);
    setGeometry(0, 0, 100, 100);
    hide();
}

void DragImage::SetPicture(const ThumbnailKey& key, const QImage& thumbnail)
{
    m_key = key;
    m_image = thumbnail;
    m_loaded = !thumbnail.isNull();
    update();
}

bool DragImage::EnsureImage()
{
    if (!m_loaded) {
        // Set before the read, so that an unreadable file is tried once and not at every repaint.
        m_loaded = true;
        m_image = m_key.path.isEmpty() ? QImage() : MakeThumbnail(m_key, size());
    }
    return !m_image.isNull();
}

void DragImage::paintEvent(QPaintEvent*)
{
    if (!EnsureImage())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_image);
    // A light frame; half of its width falls outside the window.
    painter.setPen(QPen(QColor(200, 200, 200, 200), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()));
}
