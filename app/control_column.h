// SPDX-License-Identifier: MIT
#pragma once
#include <QList>
#include <QScrollArea>

// One band of a column of controls: where it lies at the column's natural
// height, and the least gap it keeps above itself.
struct ColumnBand {
    int top = 0;
    int height = 0;
    int minGap = 0;
};

// The tops of `bands` (in order from the top, not overlapping) for a column
// `height` high whose natural height is `naturalBottom`, with at least
// `minBottom` below the last band. At the natural height or more the bands
// keep their natural places; below it every gap gives up room in proportion
// to what it has above its least. `*needed` receives the height the column
// takes: `height`, or more when even the least gaps do not fit (the column
// then has to scroll).
QList<int> FitColumn(const QList<ColumnBand>& bands, int naturalBottom, int minBottom, int height, int* needed);

// The main window's column of controls. The controls are placed at their
// natural places as children of Content(), then grouped into bands; at any
// height the bands are fitted by FitColumn, and when even that is not enough
// the column scrolls vertically (focus moving by Tab scrolls the control
// into view).
class ControlColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit ControlColumn(QWidget* parent = nullptr);

    QWidget* Content() const { return widget(); }
    // `widgets` (at their natural places) move as one band, keeping at least
    // `minGap` above them. A band without widgets marks a place that frames
    // use. Returns the band's number.
    int AddBand(const QList<QWidget*>& widgets, int minGap);
    int AddMark(int y, int minGap);
    // `frame` spans from mark `topMark` to mark `bottomMark`.
    void AddFrame(QWidget* frame, int topMark, int bottomMark);
    // Where the column ends at its natural height, and the least room it
    // keeps below its last band.
    void SetBottom(int naturalBottom, int minBottom);

    // The height the controls need with every gap at its least.
    int LeastHeight() const;
    // The width the column needs to show its controls whole at `height`:
    // with room for the scroll bar when it has to scroll.
    int WidthFor(int height) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Band {
        ColumnBand place;
        QList<QWidget*> widgets;
        QList<int> naturalTops;  // of the widgets
    };
    struct Frame {
        QWidget* widget;
        int topMark;
        int bottomMark;
    };
    QList<ColumnBand> Places() const;  // of the bands, in order
    void Fit();

    QList<Band> m_bands;
    QList<Frame> m_frames;
    int m_naturalBottom = 0;
    int m_minBottom = 0;
};
