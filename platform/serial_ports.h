// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The serial ports of this computer, as device paths ("/dev/ttyS0",
// "/dev/ttyUSB0"), sorted by plain comparison of their UTF-16 code units
// (so "/dev/ttyS10" comes before "/dev/ttyS2").
//
// Read from sysfs: a tty counts when it has a device behind it. Legacy 8250
// ports are listed by the kernel whether or not a UART answers; those are
// asked through `isUartPresent` (the real check opens the device).
// Also lists the paths named in LUMIQ_EXTRA_PORTS (":"-separated), for
// pseudo-terminals.
QStringList ListSerialPorts();
QStringList ListSerialPorts(const QString& sysClassTty, const std::function<bool(const QString& devPath)>& isUartPresent);

// Plain code-unit order, the order of the port list.
void SortPortNames(QStringList& names);
