// SPDX-License-Identifier: MIT
#pragma once
#include "app/window_settings.h"
#include "convert/conversion_settings.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariantHash>
#include <memory>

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
    // (~/.config).
    static std::unique_ptr<QSettings> UserStore();

    WindowSettings Window() const;
    void SetWindow(const WindowSettings& settings);
    // The conversion options (dithering, background, byte order); the depth
    // is the window's (Window().depth). SetConversion keeps the options only.
    ConversionSettings Conversion() const;
    void SetConversion(const ConversionSettings& settings);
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
    // As QWidget::saveGeometry gives it; empty when never kept.
    QByteArray Geometry() const;
    void SetGeometry(const QByteArray& geometry);

private:
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_store;
    QVariantHash m_session;  // without a store
};
