// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/orientation.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>

class PixelView;
class ThumbnailProvider;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;

// "模块效果预览": a picture beside what the module shows of it with the
// conversion settings, both as stored (turned and mirrored as the options
// say), at one zoom and scrolled together, with the
// converted size in bytes. The zoom comes from the list (fit to the window,
// 100 %, 200 %, 400 %) or the wheel, around the pointer; a drag pans; the
// pixel under the pointer is named as the picture has it and as the module
// gets it.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    // The zoom list's items, in order; the first fits the window.
    enum ZoomChoice { Fit, Zoom100, Zoom200, Zoom400 };
    static constexpr double kWheelStep = 1.25;  // zoom factor per wheel notch
    static constexpr double kMinZoom = 1.0 / 16;
    static constexpr double kMaxZoom = 64.0;

    // `provider`, when given, learns whether the pictures shown decode.
    explicit PreviewWindow(QWidget* parent = nullptr, ThumbnailProvider* provider = nullptr);

    // Reads the picture and shows it; false (and nothing changes) when it
    // cannot be read.
    bool ShowPicture(const QString& path, const Conversion& settings);
    // The picture shown, converted anew with `settings` (the window's
    // settings changed); nothing while no picture is shown.
    void ShowSettings(const Conversion& settings);

    // "320 × 240 像素，16位转换后 153600 字节", and the options that are not
    // their defaults.
    static QString SizeText(QSize size, const Conversion& settings);
    // "(3, 4)  原图 RGBA(18, 52, 86, 255)  模块值 0x11AA": the pixel as the
    // picture has it and as the module gets it (RGB565 or RGB888 as a
    // number); `moduleShown` is the module view's pixel (see ModuleView).
    static QString PixelText(QPoint pixel, QRgb original, QRgb moduleShown, PixelFormat depth);

    QComboBox* ZoomList() const { return m_zoom; }
    QLabel* SizeLabel() const { return m_size; }
    QLabel* PixelLabel() const { return m_pixel; }
    // The zoom shown now in per cent ("125%"): the wheel's zoom need not be
    // one of the list's.
    QLabel* ZoomLabel() const { return m_zoomShown; }
    PixelView* OriginalView() const { return m_original; }
    PixelView* ResultView() const { return m_module; }
    QScrollArea* OriginalArea() const { return m_originalArea; }
    QScrollArea* ModuleArea() const { return m_moduleArea; }
    // The zoom factor shown now (the one worked out when fitting).
    double ZoomFactor() const;
    // Zooms both panes to `zoom` (the wheel keeps it within kMinZoom and
    // kMaxZoom, or the fit when that is less) keeping the picture's point under `anchor`
    // (a point of the original pane's viewport) where it is.
    void ZoomAround(double zoom, QPointF anchor);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Both panes from the picture through the geometry stage of the settings.
    void ShowStored(bool newPicture);
    void ApplyZoom();
    void ShowPixel(QPoint pixel);
    QScrollArea* AddPane(const QString& title, PixelView* view, QHBoxLayout* row);

    ThumbnailProvider* m_provider = nullptr;
    Conversion m_settings;
    QImage m_picture;  // as decoded, before the geometry stage
    Orientation m_exif;
    Orientation m_shownOrientation;  // of the original pane
    QComboBox* m_zoom = nullptr;
    QLabel* m_zoomShown = nullptr;
    bool m_fitting = false;  // the zoom follows the window's size
    QLabel* m_size = nullptr;
    QLabel* m_pixel = nullptr;
    PixelView* m_original = nullptr;
    PixelView* m_module = nullptr;
    QScrollArea* m_originalArea = nullptr;
    QScrollArea* m_moduleArea = nullptr;
};
