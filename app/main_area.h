// SPDX-License-Identifier: MIT
#pragma once
#include "app/dialog_units.h"

#include <QMargins>
#include <QWidget>

class ControlColumn;

// The main window's area between its menu bar and its status bar: the
// control column on the left, the gallery right of it, the progress bar under
// the gallery, as wide as the window. Its natural size is the dialog
// template's (503 × 336 dialog units); there and above, the controls keep the
// template's places and sizes and the gallery takes every extra pixel. Below
// it the control column fits its gaps (ControlColumn), down to a least size
// at which the gallery still shows a column of pictures; where the column has
// to scroll, the gallery moves right by what its scroll bar takes.
class MainArea : public QWidget {
    Q_OBJECT
public:
    // The gallery's distance from the area's edges, in pixels.
    static constexpr QMargins kGalleryMargins{180, 5, 5, 20};
    // Room for the column with its scroll bar and a gallery of one column.
    static constexpr QSize kLeastSize{360, 200};

    MainArea(const DialogUnits& du, QWidget* parent = nullptr);
    void SetParts(ControlColumn* column, QWidget* gallery, QWidget* progress);

    QSize Natural() const { return m_natural; }
    QRect ColumnRect(QSize area) const;
    // The gallery's left edge: 180 pixels, or more while the column scrolls.
    int GalleryLeft(QSize area) const;
    QRect GalleryRect(QSize area) const;
    QRect ProgressRect(QSize area) const;

    QSize sizeHint() const override { return m_natural; }
    QSize minimumSizeHint() const override { return kLeastSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize m_natural;
    QRect m_naturalProgress;
    ControlColumn* m_column = nullptr;
    QWidget* m_gallery = nullptr;
    QWidget* m_progress = nullptr;
};
