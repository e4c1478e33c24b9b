#include "app/bmplist_app.h"

#include "convert/image_services.h"

CBMPListApp::CBMPListApp(int& argc, char** argv) : QApplication(argc, argv)
{
    ConfigureImageServices();
}

int CBMPListApp::InitInstance() { return 0; }
