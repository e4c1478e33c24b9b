// SPDX-License-Identifier: MIT
#include "app/app_settings.h"

#include "gallery/image_gallery.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The part before the slash becomes the section of the INI file: this one is "depth" under
// [window]. Renaming a key loses the value kept under the old name, and its getter then gives the
// default.
const QString kDepth = QStringLiteral("window/depth");
const QString kBaud = QStringLiteral("serial/baud");
const QString kMode = QStringLiteral("serial/displayMode");
const QString kPort = QStringLiteral("serial/port");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kModuleView = QStringLiteral("window/moduleView");
// A format's name; "depth" (or anything unknown) for the colour depth's.
const QString kExportFormat = QStringLiteral("conversion/exportFormat");
const QString kThumbnailSize = QStringLiteral("window/thumbnailSize");
// Written by SetOptions for an option whose text is empty, because an empty text and a missing key
// read alike.
const QString kNoBackground = QStringLiteral("none");
const QString kFolders = QStringLiteral("folders/");
const QString kLanguage = QStringLiteral("window/language");
const QString kSystemLanguage = QStringLiteral("system");

// "zh" or "en" as --lang takes them; anything else follows the desktop.
std::optional<UiLanguage> LanguageOfValue(const QVariant& value) { return LanguageNamed(value.toString()); }

// Display modes by name, so that the file reads plainly.
constexpr struct {
    DisplayMode mode;
    const char* name;
} kModeNames[] = {{DisplayMode::Sequential, "sequential"}, {DisplayMode::Random, "random"}, {DisplayMode::OnClick, "click"}};

// Stands for a settings file that is not read: it keeps the values for this
// run, and every save fails (it has no file).
class CUnreadStore : public QSettings {
public:
    // Keeps the path that was passed over for the message about a failed save, as this store has
    // no file name of its own to give.
    explicit CUnreadStore(QString path) : QSettings(QString(), QSettings::IniFormat), m_path(std::move(path)) {}
    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

}  // namespace

AppSettings::AppSettings(std::unique_ptr<QSettings> store) : m_store(std::move(store)) {}

std::unique_ptr<QSettings> AppSettings::UserStore()
{
    // The one file, named here, because QSettings reads what it is given
    // as soon as it is made.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         + QStringLiteral("/lumiq/lumiq.conf");
    // A file that does not exist yet gets the ordinary store; only something present that is not a
    // regular file takes the other.
    const QFileInfo file(path);
    if (file.exists() && !file.isFile())
        return std::make_unique<CUnreadStore>(path);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

void AppSettings::SetSaveFailureHandler(std::function<void(const QString& file)> handler)
{
    m_onSaveFailure = std::move(handler);
    if (m_saveFailed)
        SaveFailed();
}

// Reached only with a store, after a failed write, so m_store is not null below. Without a handler
// the failure is remembered but not marked as told, and SetSaveFailureHandler tells it later.
void AppSettings::SaveFailed()
{
    m_saveFailed = true;
    if (m_saveFailureTold || !m_onSaveFailure)
        return;
    // Set before the call: if the handler leads to another setting being saved, that failure must
    // not call it again.
    m_saveFailureTold = true;
    const auto* unread = dynamic_cast<const CUnreadStore*>(m_store.get());
    m_onSaveFailure(unread ? unread->Path() : m_store->fileName());
}

// A key never written gives an invalid value, which reads as an empty text or a failed number; the
// getters turn that into their defaults.
QVariant AppSettings::Value(const QString& key) const
{
    return m_store ? m_store->value(key) : m_session.value(key);
}

void AppSettings::SetValue(const QString& key, const QVariant& value)
{
    if (m_store) {
        m_store->setValue(key, value);
        // setValue() alone may leave the change in memory; sync() writes it now, so that status()
        // can tell about this change.
        m_store->sync();
        if (m_store->status() != QSettings::NoError)
            SaveFailed();
    } else
        m_session.insert(key, value);
}

// Each field is judged alone: an unknown baud rate falls back to its default while the depth and
// mode from the same file still count.
WindowSettings AppSettings::Window() const
{
    WindowSettings settings;
    settings.depth = ParseDepth(Value(kDepth).toString()).value_or(settings.depth);
    const QString baud = Value(kBaud).toString();
    if (BaudRates().contains(baud))
        settings.baud = baud;
    const QString mode = Value(kMode).toString();
    for (const auto& m : kModeNames)
        if (mode == QLatin1String(m.name))
            settings.mode = m.mode;
    return settings;
}

void AppSettings::SetWindow(const WindowSettings& settings)
{
    SetValue(kDepth, DepthName(settings.depth));
    // A rate that is not in the list is not written, and the one kept before stays.
    if (BaudRates().contains(settings.baud))
        SetValue(kBaud, settings.baud);
    for (const auto& m : kModeNames)
        if (settings.mode == m.mode)
            SetValue(kMode, QString::fromLatin1(m.name));
}

ConversionOptions AppSettings::Options() const
{
    // Each option from its own key; one that is missing or unknown keeps its
    // default.
    ConversionOptions options;
    for (const ConversionOptionInfo& info : ConversionOptionInfos())
        info.set(Value(QLatin1String(info.settingsKey)).toString(), options);
    return options;
}

void AppSettings::SetOptions(const ConversionOptions& options)
{
    for (const ConversionOptionInfo& info : ConversionOptionInfos()) {
        const QString value = info.get(options);
        SetValue(QLatin1String(info.settingsKey), value.isEmpty() ? kNoBackground : value);
    }
}

std::optional<PixelFormat> AppSettings::ExportFormat() const
{
    return ParsePixelFormatName(Value(kExportFormat).toString());
}

void AppSettings::SetExportFormat(std::optional<PixelFormat> format)
{
    SetValue(kExportFormat, format ? PixelFormatName(*format) : QStringLiteral("depth"));
}

// Compared with the very text SetModuleViewShown writes; a missing or different text counts as
// false.
bool AppSettings::ModuleViewShown() const { return Value(kModuleView).toString() == QLatin1String("true"); }

void AppSettings::SetModuleViewShown(bool shown)
{
    SetValue(kModuleView, shown ? QStringLiteral("true") : QStringLiteral("false"));
}

// A side out of range is not clamped: with 96 to 512 allowed, 600 gives the default 130, as does a
// missing or unreadable value; 96 and 512 themselves are accepted.
int AppSettings::ThumbnailSize() const
{
    bool ok = false;
    const int side = Value(kThumbnailSize).toInt(&ok);
    return ok && side >= ImageGallery::kLeastThumbBox && side <= ImageGallery::kMostThumbBox ? side
                                                                                              : ImageGallery::kThumbBox;
}

void AppSettings::SetThumbnailSize(int side) { SetValue(kThumbnailSize, side); }

std::optional<UiLanguage> AppSettings::Language() const { return LanguageOfValue(Value(kLanguage)); }

void AppSettings::SetLanguage(std::optional<UiLanguage> language)
{
    // Any language other than Chinese is written as "en", so a third one needs its own branch here
    // and a name that LanguageNamed knows.
    SetValue(kLanguage, !language                          ? kSystemLanguage
                        : *language == UiLanguage::Chinese ? QStringLiteral("zh")
                                                           : QStringLiteral("en"));
}

std::optional<UiLanguage> AppSettings::LanguageIn(const QSettings* store)
{
    return store ? LanguageOfValue(store->value(kLanguage)) : std::nullopt;
}

QString AppSettings::Port() const { return Value(kPort).toString(); }

void AppSettings::SetPort(const QString& port) { SetValue(kPort, port); }

// Each kind has its own key, "folders/" and then its name. An empty kind would make the bare
// prefix a key, so it is neither read nor kept.
QString AppSettings::LastFolder(const QString& kind) const
{
    return kind.isEmpty() ? QString() : Value(kFolders + kind).toString();
}

void AppSettings::SetLastFolder(const QString& kind, const QString& folder)
{
    if (!kind.isEmpty())
        SetValue(kFolders + kind, folder);
}

QByteArray AppSettings::Geometry() const { return Value(kGeometry).toByteArray(); }

void AppSettings::SetGeometry(const QByteArray& geometry) { SetValue(kGeometry, geometry); }
