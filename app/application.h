// SPDX-License-Identifier: MIT
#pragma once
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>

// What `lumiq` is started with: `--list FILE` (or `--list=FILE`) names a
// picture list file to start with; everything else, and everything after
// "--", is a picture.
struct StartupArguments {
    QString listFile;
    QStringList pictures;
};
StartupArguments ParseStartupArguments(const QStringList& arguments);

// The application object: prepares the image services and runs the main
// window until the user closes it.
class LumiqApplication : public QApplication {
public:
    LumiqApplication(int& argc, char** argv);
    // Runs the main window; returns the process exit code.
    int Run();

private:
    QTranslator m_qtTranslator;
};
