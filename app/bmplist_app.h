#pragma once
#include <QApplication>
#include <QTranslator>

// The application object: prepares the image services and runs the main
// dialog until the user closes it.
class CBMPListApp : public QApplication {
public:
    CBMPListApp(int& argc, char** argv);
    // Runs the main dialog; returns the process exit code.
    int InitInstance();

private:
    QTranslator m_qtTranslator;
};
