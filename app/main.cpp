// SPDX-License-Identifier: MIT
#include "app/application.h"

int main(int argc, char** argv)
{
    LumiqApplication app(argc, argv);
    return app.Run();
}
