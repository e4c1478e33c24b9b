#include "gallery/image_gallery.h"

#include <QFileInfo>
#include <QPainter>
#include <QScrollBar>

// A plain first rendering of the grid: thumbnails and captions.
void CImageGallery::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0xC6, 0xD0, 0xE0));
    const int u = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const QRect client = viewport()->rect();
    for (int i = 0; i < m_nRows; ++i) {
        for (int j = 0; j < m_nColumns; ++j) {
            const QRect cell(j * kCell - u, i * kCell - v, kCell, kCell);
            if (!cell.intersects(client))
                continue;
            const int k = i * m_nColumns + j;
            if (k >= GetImageCount())
                break;
            const QImage thumb = CreateThumbnail(k);
            const QRect box(cell.center().x() - thumb.width() / 2, cell.center().y() - thumb.height() / 2,
                            thumb.width(), thumb.height());
            if (!thumb.isNull())
                painter.drawImage(box, thumb);
            if (k == m_nCurSel)
                painter.setPen(QPen(QColor(0, 150, 255), 2)), painter.drawRect(box);
            painter.setPen(Qt::blue);
            painter.drawText(QRect(cell.left(), cell.bottom() - 20, kCell, 20), Qt::AlignCenter,
                             QFileInfo(m_images.at(k)).completeBaseName());
        }
    }
}
