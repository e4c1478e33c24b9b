// SPDX-License-Identifier: MIT
#include "app/conversion_commands.h"

#include "app/conversion_dlg.h"
#include "app/new_action.h"
#include "pictures/picture_list.h"
#include "platform/ui_prompts.h"

// Provides the actions for conversion options, module view and preview, and runs the options
// dialog and the preview window. Current settings are fetched through `conversion` whenever a
// command runs, and accepted options go back through `setOptions`; both are called unchecked, so
// they must not be empty. The export format accessors are optional and come separately.
ConversionCommands::ConversionCommands(PictureList& list, IUiPrompts& prompts, QWidget* window,
                                       ThumbnailProvider* thumbnails, std::function<Conversion()> conversion,
                                       std::function<void(const ConversionOptions&)> setOptions)
    : QObject(window), m_list(list), m_prompts(prompts), m_window(window), m_thumbnails(thumbnails), m_conversion(std::move(conversion)),
      m_setOptions(std::move(setOptions))
{
    conversionOptions =
        NewAction(this, "conversionOptions", tr("转换选项…"), nullptr, tr("抖动、透明背景色和字节顺序"));
    moduleView = NewAction(this, "moduleView", tr("按模块效果显示"), nullptr,
                           tr("缩略图按模块显示的颜色绘制"));
    moduleView->setCheckable(true);
    modulePreview =
        NewAction(this, "modulePreview", tr("模块效果预览"), nullptr, tr("原图与模块效果并排对比"));
    connect(conversionOptions, &QAction::triggered, this, [this] {
        ConversionDialog options(m_conversion().options, m_exportFormat ? m_exportFormat() : std::nullopt, m_window);
        if (options.exec() != QDialog::Accepted)
            return;
        if (m_setExportFormat)
            m_setExportFormat(options.ExportFormat());
        m_setOptions(options.Settings());
    });
    connect(modulePreview, &QAction::triggered, this, &ConversionCommands::OpenPreview);
}

// Until this is called, the dialog starts with no export format and the one chosen in it is
// dropped.
void ConversionCommands::SetExportFormatAccess(std::function<std::optional<PixelFormat>()> get,
                                               std::function<void(std::optional<PixelFormat>)> set)
{
    m_exportFormat = std::move(get);
    m_setExportFormat = std::move(set);
}

void ConversionCommands::ShowInPreview(const Conversion& settings)
{
    // Without an open preview there is nothing to update; OpenPreview fetches the settings afresh.
    if (m_preview)
        m_preview->ShowSettings(settings);
}

void ConversionCommands::OpenPreview()
{
    QString path;
    if (!m_list.PathAt(m_list.Current(), path))
        return;
    const bool created = !m_preview;
    if (created) {
        m_preview = new PreviewWindow(m_window, m_thumbnails);
        // Closing deletes the window, so the test for an existing one relies on m_preview reading
        // null afterwards.
        m_preview->setAttribute(Qt::WA_DeleteOnClose);
    }
    if (!m_preview->ShowPicture(path, m_conversion())) {
        // A window just created was never shown, so no close would delete it. One that was already
        // open stays.
        if (created)
            delete m_preview;
        m_prompts.Message(tr("无法读取图片：%1").arg(path), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}
