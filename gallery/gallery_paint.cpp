// SPDX-License-Identifier: MIT
#include "gallery/image_gallery.h"
#include "pictures/thumbnail_provider.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>

namespace {

const QColor kGradientTop(198, 208, 224);
const QColor kGradientBottom(219, 228, 242);
const QColor kFrameColour(0, 150, 255);
constexpr qreal kFrameWidth = 2.0;
const QColor kCaptionColour(0, 0, 255);
const QColor kMarkerColour(0, 0, 255, 100);
const QColor kPlaceholderColour(190, 190, 190);
const QColor kPlaceholderMarkColour(110, 110, 110);
constexpr qreal kCaptionGap = 10.0;
constexpr qreal kCaptionHeight = 20.0;
constexpr int kMarkerWidth = 3;
constexpr int kMarkerInset = 20;

const QFont& CaptionFont()
{
    static const QFont font = [] {
        QFont f(QStringLiteral("Arial"));
        f.setStyleHint(QFont::SansSerif);  // the generic sans-serif family when Arial is missing
        f.setPointSizeF(8.0);
        f.setWeight(QFont::Normal);
        f.setItalic(false);
        return f;
    }();
    return font;
}

// Centred both ways; lines wrap at the caption's width, at a word boundary
// where there is one and inside a word that is wider than the caption.
const QTextOption& CaptionOption()
{
    static const QTextOption option = [] {
        QTextOption o(Qt::AlignCenter);
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }();
    return option;
}

// The file name without folder and without its last extension; empty for a
// name holding no dot.
QString CaptionOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.left(dot);
}

}  // namespace

void CImageGallery::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    const int u = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();

    // The gradient is fixed to the window: it does not scroll with the grid.
    QLinearGradient gradient(QPointF(0, client.top()), QPointF(0, client.top() + client.height()));
    gradient.setColorAt(0.0, kGradientTop);
    gradient.setColorAt(1.0, kGradientBottom);
    painter.fillRect(client, gradient);

    const int count = GetImageCount();
    QList<ThumbnailProvider::Wish> wishes;
    // Only the rows that reach into the viewport.
    const int firstRow = std::max(0, v / kCell);
    const int lastRow = std::min(m_nRows - 1, (v + client.height() - 1) / kCell);
    painter.setFont(CaptionFont());
    for (int i = firstRow; i <= lastRow; ++i) {
        for (int j = 0; j < m_nColumns; ++j) {
            const QRect cell(j * kCell - u, i * kCell - v, kCell, kCell);
            if (!cell.intersects(client))
                continue;
            const int k = i * m_nColumns + j;
            if (k >= count)
                break;
            const QString& path = m_images.at(k);
            // One look at the file gives the layout and the thumbnail: the
            // cache sizes thumbnails by ThumbnailSizeFor. A picture that cannot
            // be read is laid out like a square one: frame and caption where a
            // thumbnail would be.
            const ThumbnailProvider::Shown shown = m_cache->Lookup(ShownKey(path));
            const bool unreadable = shown.pictureSize.isEmpty();
            const QSize size = unreadable ? QSize(kThumbBox, kThumbBox) : shown.thumbnailSize;
            const int cx = cell.left() + kCell / 2;
            const int cy = cell.top() + kCell / 2;
            const QRectF image(QPointF(cx - size.width() / 2, cy - size.height() / 2), QSizeF(size));
            // An unsettled cell waits, showing the picture's stand-in if it has one.
            if (!shown.thumbnail.isNull())
                painter.drawImage(image.topLeft(), shown.thumbnail);
            else if (shown.settled && (unreadable || !size.isEmpty()))
                PaintPlaceholder(painter, image.toRect());  // no file, or it would not decode
            if (!shown.settled)
                wishes.append({ShownKey(path), size});
            if (k == m_nCurSel) {
                painter.setPen(QPen(kFrameColour, kFrameWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(image);
            }
            const QRectF caption(image.x(), image.y() + image.height() + kCaptionGap, image.width(), kCaptionHeight);
            painter.setPen(kCaptionColour);
            // Text outside the caption rectangle is clipped.
            painter.drawText(caption, CaptionOf(path), CaptionOption());
        }
    }

    // Then the screens just above and below, so that scrolling finds them ready.
    const int pageRows = lastRow - firstRow + 1;
    for (int k = (lastRow + 1) * m_nColumns; k < std::min(count, (lastRow + 1 + pageRows) * m_nColumns); ++k)
        wishes.append({ShownKey(m_images.at(k)), QSize()});
    for (int k = std::max(0, (firstRow - pageRows) * m_nColumns); k < std::min(count, firstRow * m_nColumns); ++k)
        wishes.append({ShownKey(m_images.at(k)), QSize()});
    m_cache->Request(wishes);

    if (m_bDragging && m_bDragReorder)
        PaintMarker(painter);
}

void CImageGallery::PaintMarker(QPainter& painter)
{
    const QPoint p = viewport()->mapFromGlobal(m_ptDragCursor);
    QRect cell;
    const int t = HitTest(p, false, &cell);
    if (t < 0 || t == m_nCurSel)
        return;
    const int right = cell.left() + cell.width();
    const int centre = (cell.left() + right) / 2;
    const int edge = p.x() < centre ? cell.left() : right;
    painter.fillRect(QRect(edge - 1, cell.top() + kMarkerInset, kMarkerWidth, kCell - 2 * kMarkerInset), kMarkerColour);
}

void CImageGallery::PaintPlaceholder(QPainter& painter, const QRect& box)
{
    painter.save();
    painter.fillRect(box, kPlaceholderColour);
    // A picture's outline with a hill, broken by a crack from top to bottom.
    const qreal side = std::max(12, std::min(box.width(), box.height()) * 2 / 5);
    const QRectF mark(box.center().x() + 0.5 - side / 2, box.center().y() + 0.5 - side * 0.4, side, side * 0.8);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = std::max<qreal>(1.5, side / 16);
    painter.setPen(QPen(kPlaceholderMarkColour, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(mark);
    const QPointF hill[] = {{mark.left(), mark.bottom()},
                            {mark.left() + mark.width() * 0.35, mark.top() + mark.height() * 0.45},
                            {mark.left() + mark.width() * 0.6, mark.top() + mark.height() * 0.7},
                            {mark.right(), mark.top() + mark.height() * 0.35}};
    painter.drawPolyline(hill, 4);
    painter.setBrush(kPlaceholderMarkColour);
    const qreal sun = side / 8;
    painter.drawEllipse(QPointF(mark.left() + mark.width() * 0.75, mark.top() + mark.height() * 0.25), sun, sun);
    painter.setPen(QPen(kPlaceholderColour, width * 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF crack[] = {{mark.center().x() - side * 0.05, mark.top() - width},
                             {mark.center().x() + side * 0.08, mark.top() + mark.height() * 0.3},
                             {mark.center().x() - side * 0.08, mark.top() + mark.height() * 0.6},
                             {mark.center().x() + side * 0.05, mark.bottom() + width}};
    painter.drawPolyline(crack, 4);
    painter.restore();
}
