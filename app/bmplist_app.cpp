// SPDX-License-Identifier: MIT
#include "app/bmplist_app.h"

#include "app/app_icon.h"
#include "app/app_settings.h"
#include "app/bmplist_dlg.h"
#include "app/dlg_list_file.h"
#include "app/dlg_picture_list.h"
#include "app/quit_on_stop_signals.h"
#include "app/settings_save_notice.h"
#include "convert/image_services.h"
#include "platform/ui_translation.h"

CBMPListApp::CBMPListApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationVersion(QStringLiteral(LUMIQ_VERSION));
    ConfigureImageServices();
    setWindowIcon(AppIcon());
}

int CBMPListApp::InitInstance(const StartupArguments& startup)
{
    const CUiTranslation translation(startup.language.Or(SystemLanguage()));
    CBMPListDlg dlg(nullptr, CAppSettings::UserStore());
    const CQuitOnStopSignals stopSignals(dlg);
    dlg.show();
    TellWhenSettingsAreNotSaved(dlg);
    // A list that cannot be read is told; the window starts empty then.
    if (!startup.listFile.isEmpty())
        OpenPictureList(dlg, startup.listFile, false);
    AddStartupPictures(dlg, startup.pictures);
    // Closing the window ends the program.
    return exec();
}
