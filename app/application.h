// SPDX-License-Identifier: MIT
#pragma once
#include "app/startup_arguments.h"

#include <QApplication>

// The application object: prepares the image services and runs the main
// window until the user closes it. Qt is meant to get no user arguments
// (argc 1): the program reads its own.
class LumiqApplication : public QApplication {
public:
    LumiqApplication(int& argc, char** argv);
    // Runs the main window started with `startup`; returns the process exit
    // code.
    int Run(const StartupArguments& startup);
};
