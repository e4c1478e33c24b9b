// SPDX-License-Identifier: MIT
#include "app/bmplist_app.h"

int main(int argc, char** argv)
{
    CBMPListApp app(argc, argv);
    return app.InitInstance();
}
