// SPDX-License-Identifier: MIT
// show: one show-picture frame over the serial port, as the window's display
// control sends it.
#include "cli/cli_args.h"
#include "cli/cli_command.h"
#include "platform/stop_signals.h"
#include "serial/display_baud.h"
#include "serial/serial_port.h"
#include "serial/show_picture_frame.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

// Plain decimal digits only: a script's stray blank or sign is an error,
// not a number.
bool ParseNumber(const QString& text, int low, int high, int& value)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return false;
    value = v;
    return true;
}

// Opens the line, sends the frame and closes the line again; a stop signal
// ends a wait for the driver.
int SendOnce(const QString& device, int baud, int number, int timeoutMs, const CStopSignals& stops)
{
    try {
        CSerialPort serial;
        serial.SetWriteTimeout(std::chrono::milliseconds(timeoutMs));
        serial.SetStopFd(stops.Fd());
        OpenDisplayLine(serial, device, baud);
        // Closing the device waits until the bytes have left the line.
        SendShowPicture(serial, number);
    } catch (const CSerialException& e) {
        switch (e.m_dwErrorCode) {
        case EINTR: return kExitFailure;  // stopped: the caller ends as the signal asked
        case ETIMEDOUT:
            return CliFail(QStringLiteral("%1: the port took no data for %2 ms (a stalled adapter?); the frame was not sent")
                               .arg(device)
                               .arg(timeoutMs));
        case ENOTTY: return CliFail(QStringLiteral("%1: not a serial port (not a terminal line)").arg(device));
        default: break;
        }
        const QString text = e.GetErrorMessage();
        return CliFail(QStringLiteral("%1: %2").arg(device, text.isEmpty() ? QString::fromUtf8(e.what()) : text));
    }
    return kExitOk;
}

int RunShow(const CliArgs& args)
{
    const CliCommand& command = args.Command();
    QString port;
    int baud = 9600;
    int timeoutMs = static_cast<int>(CSerialPort::kDefaultWriteTimeout.count());
    int number = -1;
    bool haveNumber = false;
    const CliStep stop = args.Walk(
        [&](const QString& a) -> CliStep {
            if (haveNumber)
                return CliUsageError(command, QStringLiteral("only one picture number"));
            if (!ParseNumber(a, 0, 65535, number))
                return CliUsageError(command, QStringLiteral("bad picture number \"%1\"").arg(a));
            haveNumber = true;
            return std::nullopt;
        },
        [&](const QString& option, const QString& value) -> CliStep {
            if (option == QLatin1String("port"))
                port = value;
            else if (option == QLatin1String("write-timeout")) {
                if (!ParseNumber(value, 1, 60000, timeoutMs))
                    return CliUsageError(command, QStringLiteral("bad write timeout \"%1\"").arg(value));
            } else if (const std::optional<int> rate = ParseDisplayBaud(value))
                baud = *rate;
            else
                return CliUsageError(command, QStringLiteral("bad baud rate \"%1\"").arg(value));
            return std::nullopt;
        });
    if (stop)
        return *stop;
    if (port.isEmpty())
        return CliUsageError(command, QStringLiteral("--port is required"));
    if (!haveNumber)
        return CliUsageError(command, QStringLiteral("picture number missing"));
    const QString device = CSerialPort::DevicePath(port);

    // Interrupted or killed, the command still releases the port (its
    // exclusive mode would outlive the program) and then ends as the signal
    // asked.
    CStopSignals stops;
    const int result = SendOnce(device, baud, number, timeoutMs, stops);
    if (const int signal = stops.Received())
        CStopSignals::EndAs(signal);
    return result;
}

const bool registered = RegisterCliCommand(
    {"show",
     "show picture N of the module over a serial port",
     {
         {{QStringLiteral("port")}, QStringLiteral("DEVICE"), QStringLiteral("the serial device, such as /dev/ttyUSB0"), true},
         {{QStringLiteral("baud")},
          QStringLiteral("RATE"),
          QStringLiteral("1200, 2400, 4800, 9600 or 19200 baud (default 9600)")},
         {{QStringLiteral("write-timeout")},
          QStringLiteral("MS"),
          QStringLiteral("give up when the port takes no data for MS milliseconds (1..60000;\n"
                         "default 3000), as with a stalled adapter")},
     },
     QStringLiteral("N"),
     QStringLiteral("Sends the show-picture frame for picture N (0..65535) once, 8N1, no flow control."),
     &RunShow});

}  // namespace
