// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QDialog>
#include <QImage>
#include <QString>

class CPixelView;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QScrollArea;

// "模块效果预览": a picture beside what the module shows of it with the
// conversion settings, both at one zoom (fit to the window, 100 %, 200 %,
// 400 %) and scrolled together, with the converted size in bytes.
class CModulePreviewDlg : public QDialog {
    Q_OBJECT
public:
    // The zoom list's items, in order; the first fits the window.
    enum ZoomChoice { Fit, Zoom100, Zoom200, Zoom400 };

    explicit CModulePreviewDlg(QWidget* parent = nullptr);

    // Reads the picture and shows it; false (and nothing changes) when it
    // cannot be read.
    bool ShowPicture(const QString& path, const Conversion& settings);
    // The picture shown, converted anew with `settings` (the window's
    // settings changed); nothing while no picture is shown.
    void ShowSettings(const Conversion& settings);

    // "320 × 240 像素，16位转换后 153600 字节", and the options that are not
    // their defaults.
    static QString SizeText(QSize size, const Conversion& settings);

    QComboBox* ZoomList() const { return m_zoom; }
    QLabel* SizeLabel() const { return m_size; }
    CPixelView* OriginalView() const { return m_original; }
    CPixelView* ResultView() const { return m_module; }
    QScrollArea* OriginalArea() const { return m_originalArea; }
    QScrollArea* ModuleArea() const { return m_moduleArea; }
    // The zoom factor shown now (the one worked out when fitting).
    double ZoomFactor() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyZoom();
    QScrollArea* AddPane(const QString& title, CPixelView* view, QHBoxLayout* row);

    Conversion m_settings;
    QComboBox* m_zoom = nullptr;
    QLabel* m_size = nullptr;
    CPixelView* m_original = nullptr;
    CPixelView* m_module = nullptr;
    QScrollArea* m_originalArea = nullptr;
    QScrollArea* m_moduleArea = nullptr;
};
