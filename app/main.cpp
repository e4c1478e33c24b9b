// SPDX-License-Identifier: MIT
#include "app/application.h"
#include "platform/user_arguments.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // Our own parser reads every user argument; Qt gets the program name
    // only, so that a picture named like one of Qt's options (-reverse,
    // -platform) stays a picture.
    const StartupArguments startup = ParseStartupArguments(UserArguments(argc, argv));
    if (!startup.language.problem.isEmpty()) {
        std::fprintf(stderr, "lumiq: %s\n", startup.language.problem.toLocal8Bit().constData());
        return 2;
    }
    if (startup.help || startup.version) {
        std::printf("%s", (startup.help ? StartupUsage() : VersionText()).toLocal8Bit().constData());
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    int qtArgc = 1;
    LumiqApplication app(qtArgc, argv);
    return app.Run(startup);
}
