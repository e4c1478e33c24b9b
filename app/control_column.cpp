// SPDX-License-Identifier: MIT
#include "app/control_column.h"

#include <QScrollBar>

// Squeezes a column of controls into the height at hand by taking room from the gaps, and lets it
// scroll when that is not enough. FitColumn does the arithmetic on plain numbers; LeastHeight and
// Fit both call it, so measuring and placing agree. Bands, frames and the bottom are registered
// first, bands from the top down, and each resize then places the widgets from their recorded
// natural tops.
QList<int> FitColumn(const QList<ColumnBand>& bands, int naturalBottom, int minBottom, int height, int* needed)
{
    // Gap i lies above band i; the last one below the last band.
    QList<int> gaps;
    QList<int> least;
    int bottom = 0;
    for (const ColumnBand& band : bands) {
        gaps << std::max(0, band.top - bottom);
        // A gap already smaller than its least keeps its natural size, so slack is never negative:
        // a gap of 4 with minGap 6 gives least 4 and slack 0.
        least << std::min(gaps.last(), band.minGap);
        bottom = band.top + band.height;
    }
    gaps << std::max(0, naturalBottom - bottom);
    least << std::min(gaps.last(), minBottom);

    int natural = 0;
    int slack = 0;
    for (int i = 0; i < gaps.size(); ++i) {
        natural += gaps[i];
        slack += gaps[i] - least[i];
    }
    for (const ColumnBand& band : bands)
        natural += band.height;
    const int reduce = std::clamp(natural - height, 0, slack);
    *needed = natural - reduce;

    // Each gap gives its share of `reduce`, rounded so that the shares add up.
    QList<int> tops;
    int y = 0;
    qint64 slackSoFar = 0;
    int givenSoFar = 0;
    for (int i = 0; i < bands.size(); ++i) {
        slackSoFar += gaps[i] - least[i];
        // Rounding the running total, not each share, keeps errors from piling up. With three
        // slacks of 5 and reduce 10 the totals are 3, 7 and 10, so the gaps give 3, 4 and 3. The
        // gap below the last band is not walked here and takes what remains.
        const int given = slack > 0 ? static_cast<int>((slackSoFar * reduce + slack / 2) / slack) : 0;
        y += gaps[i] - (given - givenSoFar);
        givenSoFar = given;
        tops << y;
        y += bands[i].height;
    }
    return tops;
}

ControlColumn::ControlColumn(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content follows the viewport's size but not below the minimum height set in Fit; that
    // minimum brings up the scroll bar.
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);  // the controls in it take the focus
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
}

int ControlColumn::AddBand(const QList<QWidget*>& widgets, int minGap)
{
    Band band;
    band.widgets = widgets;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (QWidget* w : widgets) {
        // Recorded now because Fit moves the widgets, after which y() no longer tells the natural
        // place.
        band.naturalTops << w->y();
        top = std::min(top, w->y());
        bottom = std::max(bottom, w->y() + w->height());
    }
    band.place = {top, bottom - top, minGap};
    m_bands << band;
    return static_cast<int>(m_bands.size()) - 1;
}

int ControlColumn::AddMark(int y, int minGap)
{
    Band band;
    // With no height, the fitted top of a mark is exactly the line where a frame's edge goes.
    band.place = {y, 0, minGap};
    m_bands << band;
    return static_cast<int>(m_bands.size()) - 1;
}

void ControlColumn::AddFrame(QWidget* frame, int topMark, int bottomMark) { m_frames << Frame{frame, topMark, bottomMark}; }

void ControlColumn::SetBottom(int naturalBottom, int minBottom)
{
    m_naturalBottom = naturalBottom;
    m_minBottom = minBottom;
}

QList<ColumnBand> ControlColumn::Places() const
{
    QList<ColumnBand> places;
    for (const Band& band : m_bands)
        places << band.place;
    return places;
}

int ControlColumn::LeastHeight() const
{
    int needed = 0;
    // Height 0 asks for more than the gaps can give, so all slack is taken and the least height
    // comes back.
    FitColumn(Places(), m_naturalBottom, m_minBottom, 0, &needed);
    return needed;
}

int ControlColumn::WidthFor(int height) const
{
    int right = 0;
    for (const Band& band : m_bands)
        for (const QWidget* w : band.widgets)
            right = std::max(right, w->x() + w->width());
    for (const Frame& frame : m_frames)
        right = std::max(right, frame.widget->x() + frame.widget->width());
    if (height < LeastHeight())
        right += verticalScrollBar()->sizeHint().width();
    return right + 1;
}

void ControlColumn::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    Fit();
}

void ControlColumn::Fit()
{
    int needed = 0;
    // No horizontal bar: the viewport is as high as the column.
    const QList<int> tops = FitColumn(Places(), m_naturalBottom, m_minBottom, viewport()->height(), &needed);
    widget()->setMinimumHeight(needed);
    for (int i = 0; i < m_bands.size(); ++i) {
        const Band& band = m_bands.at(i);
        // Shifts from the natural top, not the current one, so repeated resizes do not add up.
        for (int k = 0; k < band.widgets.size(); ++k)
            band.widgets.at(k)->move(band.widgets.at(k)->x(), band.naturalTops.at(k) + tops.at(i) - band.place.top);
    }
    for (const Frame& frame : m_frames) {
        const int top = tops.at(frame.topMark);
        frame.widget->setGeometry(frame.widget->x(), top, frame.widget->width(), tops.at(frame.bottomMark) - top);
    }
}
