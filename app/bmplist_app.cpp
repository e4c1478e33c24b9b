#include "app/bmplist_app.h"

#include "app/app_icon.h"
#include "app/bmplist_dlg.h"
#include "app/dlg_picture_list.h"
#include "convert/image_services.h"

CBMPListApp::CBMPListApp(int& argc, char** argv) : QApplication(argc, argv)
{
    ConfigureImageServices();
    setWindowIcon(AppIcon());
}

int CBMPListApp::InitInstance()
{
    CBMPListDlg dlg;
    AddStartupPictures(dlg, arguments().mid(1));
    dlg.show();
    // Closing the window ends the program.
    return exec();
}
