// SPDX-License-Identifier: MIT
#include "platform/serial_ports.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool Is8250UartPresent(const QString& devPath)
{
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the controlling terminal.
    int fd = ::open(QFile::encodeName(devPath).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    serial_struct info{};
    // The driver answers for an empty slot too, but reports its type as PORT_UNKNOWN.
    bool present = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return present;
}

}  // namespace

void SortPortNames(QStringList& names)
{
    // QString's operator< compares UTF-16 code units, case-sensitive.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a < b; });
}

QStringList ListSerialPorts(const QString& sysClassTty, const std::function<bool(const QString&)>& isUartPresent)
{
    QStringList ports;
    const QDir dir(sysClassTty);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : entries) {
        const QString deviceLink = dir.filePath(name + QStringLiteral("/device"));
        if (!QFileInfo::exists(deviceLink))
            continue;  // virtual terminals, pseudo-terminals
        const QString devPath = QStringLiteral("/dev/") + name;
        // Follows the link to the driver's directory, whose last part is its name. Without a
        // driver the path is empty, and the port is listed unasked.
        const QString driver = QFileInfo(deviceLink + QStringLiteral("/driver")).canonicalFilePath();
        // Only ports of this driver are opened for the check; the others are listed without being
        // touched.
        if (QFileInfo(driver).fileName() == QStringLiteral("serial8250") && !isUartPresent(devPath))
            continue;
        ports << devPath;
    }
    SortPortNames(ports);
    return ports;
}

QStringList ListSerialPorts()
{
    QStringList ports = ListSerialPorts(QStringLiteral("/sys/class/tty"), Is8250UartPresent);
    // Pseudo-terminals (the simulated module's serial peer) are not in sysfs:
    // LUMIQ_EXTRA_PORTS names them, separated by ":".
    const QString extra = qEnvironmentVariable("LUMIQ_EXTRA_PORTS");
    // Empty parts are skipped, and a port already listed is not added twice:
    // "/dev/pts/3::/dev/pts/3" adds one entry. Whether the path exists is not checked.
    for (const QString& port : extra.split(u':', Qt::SkipEmptyParts))
        if (!ports.contains(port))
            ports << port;
    // Sorted again, as the extra ports were appended at the end.
    SortPortNames(ports);
    return ports;
}
