// SPDX-License-Identifier: MIT
#pragma once
#include "app/preview_window.h"
#include "convert/conversion.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class IUiPrompts;
class PictureList;
class ThumbnailProvider;
class QAction;
class QWidget;

// The conversion options and what the module will show: "转换选项…",
// "按模块效果显示" (checkable) and "模块效果预览". Owns the one preview window,
// which serves every picture: a second preview shows in it.
class ConversionCommands : public QObject {
    Q_OBJECT
public:
    // `conversion` gives the settings in force; `setOptions` keeps the
    // options chosen; dialogs open over `window`; the preview shares
    // `thumbnails` with the gallery.
    ConversionCommands(PictureList& list, IUiPrompts& prompts, QWidget* window, ThumbnailProvider* thumbnails,
                       std::function<Conversion()> conversion,
                       std::function<void(const ConversionOptions&)> setOptions);

    QAction* conversionOptions;
    QAction* moduleView;
    QAction* modulePreview;

    // The exports' format the dialog shows and keeps (none: the colour
    // depth's); without these the dialog keeps the options only.
    void SetExportFormatAccess(std::function<std::optional<PixelFormat>()> get,
                               std::function<void(std::optional<PixelFormat>)> set);

    // An open preview shows the settings at once.
    void ShowInPreview(const Conversion& settings);
    PreviewWindow* Preview() const { return m_preview; }

private:
    void OpenPreview();

    PictureList& m_list;
    IUiPrompts& m_prompts;
    QWidget* m_window;
    ThumbnailProvider* m_thumbnails;
    std::function<Conversion()> m_conversion;
    std::function<void(const ConversionOptions&)> m_setOptions;
    std::function<std::optional<PixelFormat>()> m_exportFormat;
    std::function<void(std::optional<PixelFormat>)> m_setExportFormat;
    QPointer<PreviewWindow> m_preview;  // deleted when closed
};
