// SPDX-License-Identifier: MIT
#include "platform/serial_ports.h"
#include "tests/common/temp_dir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A fake /sys/class/tty: each entry a folder; real ports have a "device"
// folder, 8250 ones a driver link named serial8250.
void MakeTty(const TempDir& dir, const QString& name, const QString& driver)
{
    QDir root(dir.Path(QStringLiteral("tty")));
    ASSERT_TRUE(root.mkpath(name));
    // Without a driver the entry stays a bare folder, as for tty1 and ptmx, which must not be
    // listed.
    if (driver.isEmpty())
        return;
    ASSERT_TRUE(root.mkpath(QStringLiteral("drivers/") + driver));
    ASSERT_TRUE(root.mkpath(name + QStringLiteral("/device")));
    // The driver's name is the last part of the link's target: ttyS2/device/driver leads to
    // drivers/serial8250. The drivers folder lies among the entries and, having no device folder,
    // must not be listed itself.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("drivers/") + driver),
                            root.filePath(name + QStringLiteral("/device/driver"))));
}

}  // namespace

TEST(SerialPorts, ListsRealPortsSortedByCodeUnits)
{
    TempDir dir;
    MakeTty(dir, QStringLiteral("ttyUSB0"), QStringLiteral("ftdi_sio"));
    MakeTty(dir, QStringLiteral("ttyS10"), QStringLiteral("serial8250"));
    MakeTty(dir, QStringLiteral("ttyS2"), QStringLiteral("serial8250"));
    MakeTty(dir, QStringLiteral("ttyS3"), QStringLiteral("serial8250"));  // no UART behind it
    MakeTty(dir, QStringLiteral("ttyACM0"), QStringLiteral("cdc_acm"));
    MakeTty(dir, QStringLiteral("tty1"), QString());  // a virtual console
    MakeTty(dir, QStringLiteral("ptmx"), QString());

    QStringList asked;
    // Stands in for the hardware probe: it gets the /dev path, and its answer of false for ttyS3
    // takes that port off the list.
    const QStringList ports = ListSerialPorts(dir.Path(QStringLiteral("tty")), [&](const QString& dev) {
        asked << dev;
        return dev != QStringLiteral("/dev/ttyS3");
    });
    // Compared by code units, ttyS10 comes before ttyS2, because '1' is less than '2'.
    EXPECT_EQ(ports, (QStringList{QStringLiteral("/dev/ttyACM0"), QStringLiteral("/dev/ttyS10"),
                                  QStringLiteral("/dev/ttyS2"), QStringLiteral("/dev/ttyUSB0")}));
    // Sorted because the order of the questions does not matter. Only the serial8250 ports are
    // asked about; ttyUSB0 and ttyACM0 are listed without a probe.
    asked.sort();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("/dev/ttyS10"), QStringLiteral("/dev/ttyS2"), QStringLiteral("/dev/ttyS3")}));
}

TEST(SerialPorts, EmptyOrMissingFolderGivesNoPorts)
{
    // The probe accepts any port, so the empty list comes from the missing folder alone.
    EXPECT_TRUE(ListSerialPorts(QStringLiteral("/nonexistent/tty"), [](const QString&) { return true; }).isEmpty());
}

TEST(SerialPorts, SortIsCaseSensitiveAndKeepsEqualNames)
{
    QStringList names{QStringLiteral("COM3"), QStringLiteral("COM10"), QStringLiteral("COM1"),
                      QStringLiteral("com2"), QStringLiteral("COM1")};
    SortPortNames(names);
    // COM10 precedes COM3 since '1' is less than '3', and com2 comes last since lower case follows
    // upper case. Both COM1 entries stay.
    EXPECT_EQ(names, (QStringList{QStringLiteral("COM1"), QStringLiteral("COM1"), QStringLiteral("COM10"),
                                  QStringLiteral("COM3"), QStringLiteral("com2")}));
}

TEST(SerialPorts, ExtraPortsFromTheEnvironmentJoinTheSortedList)
{
    // The doubled colon leaves an empty entry between the two ports, and both must still be found.
    qputenv("LUMIQ_EXTRA_PORTS", "/dev/pts/7::/dev/pts/10");
    const QStringList ports = ListSerialPorts();
    qunsetenv("LUMIQ_EXTRA_PORTS");
    // Ports of the machine itself may be in the list too, so the two are looked up and their
    // places compared.
    const qsizetype a = ports.indexOf(QStringLiteral("/dev/pts/10"));
    const qsizetype b = ports.indexOf(QStringLiteral("/dev/pts/7"));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_LT(a, b);
    QStringList sorted = ports;
    SortPortNames(sorted);
    EXPECT_EQ(ports, sorted);
}
