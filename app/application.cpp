// SPDX-License-Identifier: MIT
#include "app/application.h"

#include "app/app_icon.h"
#include "app/app_settings.h"
#include "app/main_window.h"
#include "app/quit_on_stop_signals.h"
#include "app/settings_save_notice.h"
#include "convert/image_services.h"
#include "platform/ui_translation.h"

LumiqApplication::LumiqApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(QStringLiteral(LUMIQ_VERSION));
    ConfigureImageServices();
    setWindowIcon(AppIcon());
}

int LumiqApplication::Run(const StartupArguments& startup)
{
    // The language is in force before the window makes its first text.
    std::unique_ptr<QSettings> store = AppSettings::UserStore();
    const CUiTranslation translation(StartLanguage(startup.language, AppSettings::LanguageIn(store.get())));
    MainWindow window(nullptr, std::move(store));
    const QuitOnStopSignals stopSignals(window);
    window.show();
    TellWhenSettingsAreNotSaved(window);
    window.StartWith(startup.listFile, startup.pictures);
    // Closing the window ends the program.
    return exec();
}
