#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size / 32.0;
        p.setPen(QPen(QColor(40, 40, 48), 1.5 * s));
        p.setBrush(QColor(60, 64, 76));
        p.drawRoundedRect(QRectF(2 * s, 5 * s, 28 * s, 22 * s), 3 * s, 3 * s);
        QLinearGradient sky(0, 7 * s, 0, 25 * s);
        sky.setColorAt(0, QColor(0, 150, 255));
        sky.setColorAt(1, QColor(198, 208, 224));
        p.setPen(Qt::NoPen);
        p.setBrush(sky);
        p.drawRect(QRectF(5 * s, 8 * s, 22 * s, 16 * s));
        p.setBrush(QColor(40, 150, 60));
        p.drawPolygon(QPolygonF({QPointF(5 * s, 24 * s), QPointF(13 * s, 14 * s), QPointF(19 * s, 20 * s),
                                 QPointF(22 * s, 17 * s), QPointF(27 * s, 24 * s)}));
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(QPointF(22 * s, 12 * s), 2 * s, 2 * s);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
