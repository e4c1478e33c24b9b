// SPDX-License-Identifier: MIT
#include "app/application.h"

#include "app/app_icon.h"
#include "app/app_settings.h"
#include "app/main_window.h"
#include "app/quit_on_stop_signals.h"
#include "app/settings_save_notice.h"
#include "convert/image_services.h"

#include <QLibraryInfo>

LumiqApplication::LumiqApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(QStringLiteral(LUMIQ_VERSION));
    ConfigureImageServices();
    setWindowIcon(AppIcon());
    // The interface is Chinese: Qt's own dialogs (file dialogs, standard
    // buttons) follow it when the translation is installed.
    if (m_qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
}

int LumiqApplication::Run(const StartupArguments& startup)
{
    MainWindow window(nullptr, AppSettings::UserStore());
    const QuitOnStopSignals stopSignals(window);
    window.show();
    TellWhenSettingsAreNotSaved(window);
    window.StartWith(startup.listFile, startup.pictures);
    // Closing the window ends the program.
    return exec();
}
