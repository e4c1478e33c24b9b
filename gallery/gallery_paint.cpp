// SPDX-License-Identifier: MIT
#include "gallery/image_gallery.h"
#include "pictures/thumbnail_provider.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTextOption>

namespace {

const QColor kGradientTop(198, 208, 224);
const QColor kGradientBottom(219, 228, 242);
constexpr qreal kFrameWidth = 2.0;
constexpr int kHighlightInset = 3;
constexpr qreal kHighlightRadius = 6.0;
const QColor kCaptionColour(0, 0, 255);
const QColor kNumberColour(70, 80, 100);
const QColor kMarkerColour(0, 0, 255, 100);
const QColor kPlaceholderColour(190, 190, 190);
const QColor kPlaceholderMarkColour(110, 110, 110);
constexpr qreal kCaptionGap = 10.0;
constexpr int kCaptionLines = 2;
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

// The caption's lines: wrapped at the width, at a word boundary where there
// is one and inside a word that is wider than the width; at most
// kCaptionLines, the last one ending in "…" when the name goes on.
QStringList CaptionLines(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    if (text.isEmpty())
        return {};
    QTextLayout layout(text, CaptionFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < kCaptionLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == kCaptionLines - 1 && line.textStart() + line.textLength() < text.size()) {
            lines << metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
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

void ImageGallery::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    const int u = horizontalScrollBar()->value();
    const int v = verticalScrollBar()->value();
    const int cellSide = Cell();
    const int box = m_thumbBox;
    const bool defaultBox = box == kThumbBox;

    // The gradient is fixed to the window: it does not scroll with the grid.
    QLinearGradient gradient(QPointF(0, client.top()), QPointF(0, client.top() + client.height()));
    gradient.setColorAt(0.0, kGradientTop);
    gradient.setColorAt(1.0, kGradientBottom);
    painter.fillRect(client, gradient);

    const QStringList& paths = m_list->Paths();
    const int count = m_list->Count();
    if (count == 0) {
        PaintEmptyHint(painter);
        return;
    }
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlightText = palette().color(QPalette::HighlightedText);
    const QFontMetricsF metrics(CaptionFont(), viewport());
    QList<ThumbnailProvider::Wish> wishes;
    // Only the rows that reach into the viewport.
    const int firstRow = std::max(0, v / cellSide);
    const int lastRow = std::min(m_rows - 1, (v + client.height() - 1) / cellSide);
    painter.setFont(CaptionFont());
    for (int i = firstRow; i <= lastRow; ++i) {
        for (int j = 0; j < m_columns; ++j) {
            const QRect cell(j * cellSide - u, i * cellSide - v, cellSide, cellSide);
            if (!cell.intersects(client))
                continue;
            const int k = i * m_columns + j;
            if (k >= count)
                break;
            const QString& path = paths.at(k);
            // One look at the file gives the layout and the thumbnail: the
            // cache sizes thumbnails by ThumbnailSizeFor at the default size.
            // A picture that cannot be read is laid out like a square one:
            // highlight and caption where a thumbnail would be.
            ThumbnailProvider::Shown shown;
            if (defaultBox) {
                shown = m_cache->Lookup(ShownKey(path));
            } else {
                shown.pictureSize = m_cache->ShownSize(ShownKey(path));
                shown.thumbnailSize = ThumbnailSizeIn(shown.pictureSize, box);
                shown.settled = true;
                if (!shown.thumbnailSize.isEmpty())
                    shown.thumbnail = m_cache->Thumbnail(ShownKey(path), shown.thumbnailSize, &shown.settled);
            }
            const bool unreadable = shown.pictureSize.isEmpty();
            const QSize size = unreadable ? QSize(box, box) : shown.thumbnailSize;
            const int cx = cell.left() + cellSide / 2;
            const int cy = cell.top() + cellSide / 2;
            const QRectF image(QPointF(cx - size.width() / 2, cy - size.height() / 2), QSizeF(size));
            const bool selected = m_list->IsSelected(k) || k == m_list->Current();
            if (selected) {
                painter.save();
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(highlight);
                painter.drawRoundedRect(cell.adjusted(kHighlightInset, kHighlightInset, -kHighlightInset, -kHighlightInset),
                                        kHighlightRadius, kHighlightRadius);
                painter.restore();
            }
            // An unsettled cell waits, showing the picture's stand-in if it has one.
            if (!shown.thumbnail.isNull())
                painter.drawImage(image.topLeft(), shown.thumbnail);
            else if (shown.settled && (unreadable || !size.isEmpty()))
                PaintPlaceholder(painter, image.toRect());  // no file, or it would not decode
            if (!shown.settled)
                wishes.append({ShownKey(path), size});
            if (k == m_list->Current() && hasFocus()) {
                // The focus: a line of the text colour round the image.
                painter.setPen(QPen(highlightText, kFrameWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(image);
            }
            // The number the module knows the picture by, in the corner.
            painter.setPen(selected ? highlightText : kNumberColour);
            painter.drawText(QRectF(cell.left() + kHighlightInset + 3, cell.top() + kHighlightInset, cellSide, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop, QString::number(k));
            // The caption under the image, as wide as it; where a tall
            // picture leaves no room below it, over its bottom on a band of
            // the background, so that every line stays whole in the cell.
            const qreal captionWidth = image.width();
            const QStringList lines = CaptionLines(CaptionOf(path), metrics, captionWidth);
            const qreal textHeight = metrics.lineSpacing() * (lines.size() - 1) + metrics.height();
            const qreal top = std::min(image.bottom() + kCaptionGap, cell.bottom() + 1 - textHeight - 1);
            if (!lines.isEmpty() && top < image.bottom()) {
                QColor band = selected ? highlight : kGradientBottom;
                band.setAlpha(210);
                painter.fillRect(QRectF(image.x(), top, image.width(), image.bottom() - top), band);
            }
            painter.setPen(selected ? highlightText : kCaptionColour);
            qreal y = top;
            for (const QString& line : lines) {
                painter.drawText(QRectF(cx - captionWidth / 2, y, captionWidth, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                                 line);
                y += metrics.lineSpacing();
            }
        }
    }

    // Then the screens just above and below, so that scrolling finds them ready.
    const int pageRows = lastRow - firstRow + 1;
    const auto prefetch = [&](int k) {
        const QString& path = paths.at(k);
        const ThumbnailKey key = ShownKey(path);
        wishes.append({key, defaultBox ? QSize() : ThumbnailSizeIn(m_cache->ShownSize(key), box)});
    };
    for (int k = (lastRow + 1) * m_columns; k < std::min(count, (lastRow + 1 + pageRows) * m_columns); ++k)
        prefetch(k);
    for (int k = std::max(0, (firstRow - pageRows) * m_columns); k < std::min(count, firstRow * m_columns); ++k)
        prefetch(k);
    m_cache->Request(wishes);

    if (m_dragging && m_dragReorder)
        PaintMarker(painter);
}

void ImageGallery::PaintEmptyHint(QPainter& painter)
{
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(viewport()->rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap, EmptyHint());
    painter.restore();
}

void ImageGallery::PaintMarker(QPainter& painter)
{
    const QPoint p = viewport()->mapFromGlobal(m_dragCursor);
    QRect cell;
    const int t = HitTest(p, false, &cell);
    if (t < 0 || t == m_list->Current())
        return;
    const int right = cell.left() + cell.width();
    const int centre = (cell.left() + right) / 2;
    const int edge = p.x() < centre ? cell.left() : right;
    painter.fillRect(QRect(edge - 1, cell.top() + kMarkerInset, kMarkerWidth, Cell() - 2 * kMarkerInset), kMarkerColour);
}

void ImageGallery::PaintPlaceholder(QPainter& painter, const QRect& box)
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
