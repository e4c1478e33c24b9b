// SPDX-License-Identifier: MIT
#pragma once
#include "app/window_settings.h"
#include "convert/conversion.h"
#include "platform/ui_language.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariantHash>
#include <functional>
#include <memory>
#include <optional>

// What the window keeps from one run to the next, all in one place: the
// settings its controls show, the serial port, the last folder of each kind
// of file dialog and the window's geometry. Each value is written when it
// changes and read at the start; a value never written, or one that does not
// read as a value of its kind, is the first start's default. More values join
// here as a getter and a setter over Value and SetValue.
class AppSettings {
public:
    // Kept in `store`; without one, for this run only.
    explicit AppSettings(std::unique_ptr<QSettings> store = nullptr);
    // The user's settings file: lumiq/lumiq.conf in $XDG_CONFIG_HOME
    // (~/.config). Something there that is not a regular file (a FIFO would
    // hang the start, a folder cannot be written) is not read: the settings
    // then last for this run only, and cannot be saved.
    static std::unique_ptr<QSettings> UserStore();
    // Each change is written to the store at once. The first time one cannot
    // be, `handler` is called with the store's file, and never again; a
    // failure before the handler was given is told to it at once.
    void SetSaveFailureHandler(std::function<void(const QString& file)> handler);

    WindowSettings Window() const;
    void SetWindow(const WindowSettings& settings);
    // The conversion options (dithering, background, byte order); the depth
    // is the window's (Window().depth). SetOptions keeps the options only.
    ConversionOptions Options() const;
    void SetOptions(const ConversionOptions& options);
    // The format the window's exports write; none: the colour depth's
    // (the first start's default).
    std::optional<PixelFormat> ExportFormat() const;
    void SetExportFormat(std::optional<PixelFormat> format);
    // Whether the thumbnails show the module's view of the pictures.
    bool ModuleViewShown() const;
    void SetModuleViewShown(bool shown);
    // The side of the gallery's thumbnails (96 to 512; 130 when never set).
    int ThumbnailSize() const;
    void SetThumbnailSize(int side);
    // The serial port chosen last; empty when none was.
    QString Port() const;
    void SetPort(const QString& port);
    // The folder the last file of `kind` (FileDialogSpec::kind) was chosen in.
    QString LastFolder(const QString& kind) const;
    void SetLastFolder(const QString& kind, const QString& folder);
    // The language chosen in the window, used from the next start; none
    // (never chosen, or "system") follows the desktop's.
    std::optional<UiLanguage> Language() const;
    void SetLanguage(std::optional<UiLanguage> language);
    // The same, read from `store` before the window (and its settings) is
    // made: the language has to be in force before the first text.
    static std::optional<UiLanguage> LanguageIn(const QSettings* store);
    // As QWidget::saveGeometry gives it; empty when never kept.
    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& geometry);

private:
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);

    void SaveFailed();

    std::unique_ptr<QSettings> m_store;
    QVariantHash m_session;  // without a store
    std::function<void(const QString&)> m_onSaveFailure;
    bool m_saveFailed = false;
    bool m_saveFailureTold = false;
};
