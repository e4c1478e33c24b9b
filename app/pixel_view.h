// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QWidget>

// A picture drawn at a zoom factor with nearest-neighbour scaling, so that
// each pixel shows as a square of its own colour. Its size is the zoomed
// picture's, for a scroll area to hold.
class CPixelView : public QWidget {
    Q_OBJECT
public:
    explicit CPixelView(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }
    void SetZoom(double zoom);
    double Zoom() const { return m_zoom; }
    // The picture's size at the zoom, each side rounded down (at least 1 for
    // a picture that has pixels).
    QSize ZoomedSize() const;
    QSize sizeHint() const override { return ZoomedSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    double m_zoom = 1.0;
};
