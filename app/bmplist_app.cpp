#include "app/bmplist_app.h"

#include "app/app_icon.h"
#include "app/bmplist_dlg.h"
#include "app/dlg_picture_list.h"
#include "convert/image_services.h"

#include <QLibraryInfo>

CBMPListApp::CBMPListApp(int& argc, char** argv) : QApplication(argc, argv)
{
    ConfigureImageServices();
    setWindowIcon(AppIcon());
    // The interface is Chinese: Qt's own dialogs (file dialogs, standard
    // buttons) follow it when the translation is installed.
    if (m_qtTranslator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(&m_qtTranslator);
}

int CBMPListApp::InitInstance()
{
    CBMPListDlg dlg;
    AddStartupPictures(dlg, arguments().mid(1));
    dlg.show();
    // Closing the window ends the program.
    return exec();
}
