// SPDX-License-Identifier: MIT
#include "app/quit_on_stop_signals.h"

#include "app/main_window.h"
#include "app/display_control.h"

#include <QCoreApplication>

QuitOnStopSignals::QuitOnStopSignals(MainWindow& dlg)
    : m_dlg(dlg), m_notifier(m_stops.Fd(), QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &QuitOnStopSignals::OnStopSignal);
}

void QuitOnStopSignals::OnStopSignal()
{
    const int signal = m_stops.Received();
    if (signal == 0)
        return;
    // The port first, whatever follows.
    m_dlg.Display().Close();
    // A running download waits for this thread, and a second signal while
    // the window goes asks not to wait either.
    if (m_quitting || m_dlg.IsJobRunning())
        CStopSignals::EndAs(signal);
    m_quitting = true;
    QCoreApplication::exit(128 + signal);
}
