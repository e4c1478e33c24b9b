// SPDX-License-Identifier: MIT
#pragma once
#include "platform/stop_signals.h"

#include <QObject>
#include <QSocketNotifier>

class MainWindow;

// The window's answer to SIGINT, SIGTERM and SIGHUP (Ctrl+C in the terminal
// it was started from, the end of the session, kill): the serial port is
// closed at once, since its exclusive mode would outlive the program; then
// the application's event loops end with exit code 128 + the signal, and the
// window goes as on a normal close. A running download cannot be waited for
// (it waits for the window's thread itself): then, with the port released,
// the program ends as the signal asked, as it always did; so does it on a
// second signal while the window goes. The signal is only
// noted by its handler; all this runs in the event loop.
class QuitOnStopSignals : public QObject {
public:
    explicit QuitOnStopSignals(MainWindow& dlg);

private:
    void OnStopSignal();

    MainWindow& m_dlg;
    CStopSignals m_stops;
    QSocketNotifier m_notifier;
    bool m_quitting = false;
};
