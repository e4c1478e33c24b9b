#include "cli/cli_command.h"
#include "serial/line_settings.h"
#include "serial/serial_port.h"
#include "serial/show_picture_frame.h"

#include <cerrno>
#include <chrono>
#include <cstdio>

namespace {

const char kUsage[] = "lumiq-cli show --port DEVICE [--baud RATE] [--write-timeout MS] N\n"
                      "  Sends the show-picture frame for picture N (0..65535) once, at RATE baud\n"
                      "  (1200, 2400, 4800, 9600 or 19200; default 9600), 8N1, no flow control.\n"
                      "  Gives up when the port takes no data for MS milliseconds (1..60000;\n"
                      "  default 3000), as with a stalled adapter.";

int RunShow(const QStringList& args);

const CliCommand kShow{"show", "show picture N of the module over a serial port", kUsage, &RunShow};

bool ParseNumber(const QString& text, int low, int high, int& value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high)
        return false;
    value = v;
    return true;
}

int RunShow(const QStringList& args)
{
    QString port;
    int baud = 9600;
    int timeoutMs = static_cast<int>(CSerialPort::kDefaultWriteTimeout.count());
    int number = -1;
    bool haveNumber = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QStringLiteral("--port") || a == QStringLiteral("--baud") || a == QStringLiteral("--write-timeout")) {
            if (i + 1 >= args.size())
                return CliUsageError(kShow, QStringLiteral("%1 needs a value").arg(a));
            const QString value = args[++i];
            if (a == QStringLiteral("--port"))
                port = value;
            else if (a == QStringLiteral("--write-timeout")) {
                if (!ParseNumber(value, 1, 60000, timeoutMs))
                    return CliUsageError(kShow, QStringLiteral("bad write timeout \"%1\"").arg(value));
            } else if (!ParseNumber(value, 1200, 19200, baud) || BaudToSpeed(baud) == B0)
                return CliUsageError(kShow, QStringLiteral("bad baud rate \"%1\"").arg(value));
        } else if (a.startsWith(QStringLiteral("--"))) {
            return CliUsageError(kShow, QStringLiteral("unknown option %1").arg(a));
        } else if (haveNumber) {
            return CliUsageError(kShow, QStringLiteral("only one picture number"));
        } else {
            if (!ParseNumber(a, 0, 65535, number))
                return CliUsageError(kShow, QStringLiteral("bad picture number \"%1\"").arg(a));
            haveNumber = true;
        }
    }
    if (port.isEmpty())
        return CliUsageError(kShow, QStringLiteral("--port is required"));
    if (!haveNumber)
        return CliUsageError(kShow, QStringLiteral("picture number missing"));

    try {
        CSerialPort serial;
        serial.SetWriteTimeout(std::chrono::milliseconds(timeoutMs));
        OpenDisplayLine(serial, port, baud);
        // Closing the device waits until the bytes have left the line.
        SendShowPicture(serial, number);
    } catch (const CSerialException& e) {
        if (e.m_dwErrorCode == ETIMEDOUT)
            return CliFail(QStringLiteral("%1: the port took no data for %2 ms (a stalled adapter?); the frame was not sent")
                               .arg(port)
                               .arg(timeoutMs));
        const QString text = e.GetErrorMessage();
        return CliFail(QStringLiteral("%1: %2").arg(port, text.isEmpty() ? QString::fromUtf8(e.what()) : text));
    }
    return kExitOk;
}

const bool registered = RegisterCliCommand(kShow);

}  // namespace
