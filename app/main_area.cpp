// SPDX-License-Identifier: MIT
#include "app/main_area.h"

#include "app/control_column.h"

// Lays out the column, the gallery and the progress bar by calculation from the area's size. The
// progress bar's place comes first: its top limits the column's height, the height decides how
// wide the column must be, and that width sets the gallery's left edge.
MainArea::MainArea(const DialogUnits& du, QWidget* parent)
    : QWidget(parent), m_natural(du.Size(503, 336)), m_naturalProgress(du.Rect(0, 326, 502, 10))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MainArea::SetParts(ControlColumn* column, QWidget* gallery, QWidget* progress)
{
    m_column = column;
    m_gallery = gallery;
    m_progress = progress;
    // Places the parts at once, without waiting for a resize; the handler does not use its event,
    // so null will do.
    resizeEvent(nullptr);
}

QRect MainArea::ProgressRect(QSize area) const
{
    // Its distances from the bottom and the right edge stay those of the
    // template.
    const int below = m_natural.height() - m_naturalProgress.bottom() - 1;
    // QRect::right() is left + width - 1, hence the extra 1: with a natural width of 503 and a bar
    // from 0, 502 wide, right() is 501 and the gap 1.
    const int right = m_natural.width() - m_naturalProgress.right() - 1;
    return QRect(m_naturalProgress.left(), area.height() - below - m_naturalProgress.height(),
                 area.width() - right - m_naturalProgress.left(), m_naturalProgress.height());
}

int MainArea::GalleryLeft(QSize area) const
{
    // An area lower than the progress bar's place would give a negative height.
    const int columnHeight = std::max(0, ProgressRect(area).top());
    return std::max(kGalleryMargins.left(), m_column ? m_column->WidthFor(columnHeight) : 0);
}

QRect MainArea::GalleryRect(QSize area) const
{
    QRect rect = QRect(QPoint(0, 0), area) - kGalleryMargins;
    // setLeft moves only this edge: the gallery gets narrower and its right edge stays.
    rect.setLeft(GalleryLeft(area));
    return rect;
}

QRect MainArea::ColumnRect(QSize area) const
{
    return QRect(0, 0, GalleryLeft(area), std::max(0, ProgressRect(area).top()));
}

void MainArea::resizeEvent(QResizeEvent*)
{
    if (m_column)
        m_column->setGeometry(ColumnRect(size()));
    if (m_gallery)
        m_gallery->setGeometry(GalleryRect(size()));
    if (m_progress)
        m_progress->setGeometry(ProgressRect(size()));
}
