// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"
#include "serial/display_tick.h"
#include "serial/serial_port.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class PictureList;

// The module's picture display, driven over the serial port: while the port
// is open, the display timer shows the next or a random picture every 3000
// ms, or a press on a picture shows it (the display mode decides). Owns the
// port and the timer. Serial failures are shown as a stop-icon message that
// names the port and the reason.
class DisplayControl : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 3000;

    // `prompts` gives the prompts to report with, `mode` the display mode of
    // the window's last data exchange, each at the time they are needed.
    DisplayControl(PictureList& list, std::function<IUiPrompts&()> prompts, std::function<DisplayMode()> mode);

    // Opens `portName` at `baud` baud for the module (8N1, no flow control)
    // and starts the timer: the first frame goes out one period later. A
    // port that cannot be opened is told and stays closed; false then.
    bool Open(const QString& portName, int baud);
    // Closes the port and stops the timer.
    void Close();
    bool IsOpen() const { return m_port.IsOpen(); }

    // One tick of the display timer.
    void Tick();
    // The user chose another current picture (a press, or a drag-out removal).
    void OnSelectionChanged(int newPosition);

    CSerialPort& Port() { return m_port; }
    QTimer& Timer() { return m_timer; }

signals:
    // The port was opened or closed: the window shows it on its button.
    void openChanged(bool open);

private:
    // Sends the show-picture frame for `pictureNumber` if the port is open.
    // A failed write leaves the port open and the timer running and returns
    // false; it is reported unless the write before it failed too.
    bool Send(int pictureNumber);

    PictureList& m_list;
    std::function<IUiPrompts&()> m_prompts;
    std::function<DisplayMode()> m_mode;
    CSerialPort m_port;
    QTimer m_timer;
    QString m_portName;  // of the open port
    // The last frame write failed and was reported: further failures are
    // not reported again until a write gets through.
    bool m_writeFailed = false;
};
