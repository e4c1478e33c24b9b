// SPDX-License-Identifier: MIT
#include "app/application.h"

#include "app/app_icon.h"
#include "app/app_settings.h"
#include "app/main_window.h"
#include "convert/image_services.h"

#include <QLibraryInfo>

LumiqApplication::LumiqApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    ConfigureImageServices();
    setWindowIcon(AppIcon());
    // The interface is Chinese: Qt's own dialogs (file dialogs, standard
    // buttons) follow it when the translation is installed.
    if (m_qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
}

StartupArguments ParseStartupArguments(const QStringList& arguments)
{
    StartupArguments parsed;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && a == QLatin1String("--list") && i + 1 < arguments.size()) {
            parsed.listFile = arguments.at(++i);
        } else if (!optionsEnded && a.startsWith(QLatin1String("--list="))) {
            parsed.listFile = a.mid(7);
        } else {
            parsed.pictures << a;
        }
    }
    return parsed;
}

int LumiqApplication::Run()
{
    MainWindow window(nullptr, AppSettings::UserStore());
    const StartupArguments startup = ParseStartupArguments(arguments().mid(1));
    window.show();
    window.StartWith(startup.listFile, startup.pictures);
    // Closing the window ends the program.
    return exec();
}
