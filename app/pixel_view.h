// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QPoint>
#include <QWidget>

// A picture drawn at a zoom factor with nearest-neighbour scaling, so that
// each pixel shows as a square of its own colour, over a checkerboard where
// it is transparent. Its size is the zoomed picture's, for a scroll area to
// hold. The wheel, a drag and the pointer are handed on as signals: the
// window zooms and pans both of its views together.
class PixelView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCheckerSquare = 8;

    explicit PixelView(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }
    void SetZoom(double zoom);
    double Zoom() const { return m_zoom; }
    // The picture's size at the zoom, each side rounded down (at least 1 for
    // a picture that has pixels).
    QSize ZoomedSize() const;
    QSize sizeHint() const override { return ZoomedSize(); }
    // The picture's pixel under a point of this widget; (-1, -1) outside it.
    QPoint PixelAt(QPointF point) const;

signals:
    // Wheel steps (positive: away from the user) at a point of this widget.
    void wheelZoomed(double steps, QPointF at);
    // The pointer moved this far with the left button held.
    void dragged(QPoint delta);
    // The pointer is over this pixel now; (-1, -1) when it left the picture.
    void hovered(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage m_image;
    double m_zoom = 1.0;
    bool m_dragging = false;
    QPoint m_dragFrom;  // screen coordinates: the widget moves under a drag
};
