// SPDX-License-Identifier: MIT
#include "serial/line_settings.h"
#include "serial/serial_port.h"
#include "tests/common/pty_pair.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void OpenPlain(CSerialPort& port, const QString& path, int baud = 9600)
{
    port.Open(path, baud, SerialParity::None, 8, SerialStopBits::One, SerialFlowControl::None);
}

// The errno value the open raised, 0 when it succeeded.
uint32_t OpenError(CSerialPort& port, const QString& path, int baud = 9600)
{
    try {
        OpenPlain(port, path, baud);
    } catch (const CSerialException& e) {
        return e.m_dwErrorCode;
    }
    return 0;
}

TEST(SerialPort, OpensTheLineRaw8N1AtEachBaudRate)
{
    const std::pair<int, speed_t> rates[] = {{1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600}, {19200, B19200}};
    for (const auto& [baud, speed] : rates) {
        SCOPED_TRACE(baud);
        PtyPair pty;
        // Start from the cooked settings a terminal is created with.
        termios cooked = pty.LineSettings();
        cooked.c_iflag |= ICRNL | IXON;
        cooked.c_oflag |= OPOST | ONLCR;
        cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
        cooked.c_cflag |= PARENB | CSTOPB | CRTSCTS;
        ASSERT_EQ(::tcsetattr(pty.Master(), TCSANOW, &cooked), 0);

        CSerialPort port;
        OpenPlain(port, pty.SlavePath(), baud);
        ASSERT_TRUE(port.IsOpen());
        const termios t = pty.LineSettings();
        EXPECT_EQ(cfgetospeed(&t), speed);
        EXPECT_EQ(cfgetispeed(&t), speed);
        EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        EXPECT_NE(t.c_cflag & CREAD, 0u);
        EXPECT_NE(t.c_cflag & CLOCAL, 0u);
    }
}

TEST(SerialPort, BytesArriveUnchanged)
{
    PtyPair pty;
    CSerialPort port;
    OpenPlain(port, pty.SlavePath());
    // Line ends, XON/XOFF and signal characters must pass as they are.
    const QByteArray all = [] {
        QByteArray b;
        for (int i = 0; i < 256; ++i)
            b.append(static_cast<char>(i));
        return b;
    }();
    EXPECT_EQ(port.Write(all.constData(), all.size()), size_t(all.size()));
    EXPECT_EQ(pty.Read(all.size()), all);
}

TEST(SerialPort, SecondOpenOfTheSamePortIsRefused)
{
    PtyPair pty;
    CSerialPort first;
    CSerialPort second;
    OpenPlain(first, pty.SlavePath());
    EXPECT_EQ(OpenError(second, pty.SlavePath()), uint32_t(EBUSY));
    EXPECT_FALSE(second.IsOpen());
    EXPECT_TRUE(first.IsOpen());
    // The refused port leaves the first one's exclusive mode alone (root
    // may look at it).
    if (::geteuid() == 0) {
        const int look = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(look, 0);
        int exclusive = -1;
        ASSERT_EQ(::ioctl(look, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 1);
        ::close(look);
    }
    first.Close();
    EXPECT_EQ(OpenError(second, pty.SlavePath()), 0u);
    EXPECT_TRUE(second.IsOpen());
}

TEST(SerialPort, ExclusiveFlagIsDroppedOnCloseWhileOthersHoldTheDevice)
{
    PtyPair pty;
    // Another holder of the device, opened before the port.
    const int other = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    int exclusive = -1;
    {
        CSerialPort port;
        OpenPlain(port, pty.SlavePath());
        ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
        EXPECT_EQ(exclusive, 1);
    }
    ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0);
    ::close(other);
}

// Another program holds the device exclusively. The kernel refuses other
// users but lets root open it anyway; the port refuses it for root too, and
// the other program's exclusive mode stays as it was.
TEST(SerialPort, DeviceHeldExclusivelyByAnotherProgramIsBusy)
{
    PtyPair pty;
    const int other = ::open(pty.SlavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::ioctl(other, TIOCEXCL), 0);
    CSerialPort port;
    EXPECT_EQ(OpenError(port, pty.SlavePath()), uint32_t(EBUSY));
    EXPECT_FALSE(port.IsOpen());
    int exclusive = -1;
    ASSERT_EQ(::ioctl(other, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    ::close(other);
}

TEST(SerialPort, OpenOfAMissingDeviceRaisesWithTheSystemsText)
{
    CSerialPort port;
    try {
        OpenPlain(port, QStringLiteral("/dev/lumiq-no-such-port"));
        FAIL() << "no exception";
    } catch (const CSerialException& e) {
        EXPECT_EQ(e.m_dwErrorCode, uint32_t(ENOENT));
        EXPECT_EQ(e.GetErrorMessage(), QString::fromLocal8Bit(std::strerror(ENOENT)));
    }
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, EmptyPortNameFails)
{
    CSerialPort port;
    EXPECT_EQ(OpenError(port, QString()), uint32_t(ENOENT));
    EXPECT_FALSE(port.IsOpen());
}

TEST(SerialPort, BareNameIsLookedUpInDev)
{
    EXPECT_EQ(CSerialPort::DevicePath(QStringLiteral("ttyS12")), QStringLiteral("/dev/ttyS12"));
    EXPECT_EQ(CSerialPort::DevicePath(QStringLiteral("/dev/pts/3")), QStringLiteral("/dev/pts/3"));
}

// A device that opens but cannot be configured is closed again before the
// raise, and nothing of it stays locked.
TEST(SerialPort, FailedConfigurationLeavesThePortClosed)
{
    {
        PtyPair pty;
        CSerialPort port;
        EXPECT_EQ(OpenError(port, pty.SlavePath(), 12345), uint32_t(EINVAL));
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(OpenError(port, pty.SlavePath(), 9600), 0u);
    }
    {
        TempDir dir;
        const QString notATerminal = dir.Write(QStringLiteral("plain"), "x");
        CSerialPort port;
        EXPECT_EQ(OpenError(port, notATerminal), uint32_t(ENOTTY));
        EXPECT_FALSE(port.IsOpen());
    }
}

// Only a terminal line is a port: the pseudo-terminal multiplexer (each open
// makes a new terminal nobody listens to), other devices, files and folders
// are refused as not being one.
TEST(SerialPort, WhatIsNotATerminalLineIsRefused)
{
    TempDir dir;
    const QString fifo = dir.Path(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QStringList devices{dir.Write(QStringLiteral("plain"), "x"), fifo, dir.Path(QString()), QStringLiteral("/dev/null"),
                        QStringLiteral("/dev/zero"), QStringLiteral("/dev/ptmx")};
    if (QFile::exists(QStringLiteral("/dev/pts/ptmx")))
        devices << QStringLiteral("/dev/pts/ptmx");
    for (const QString& device : devices) {
        SCOPED_TRACE(device.toStdString());
        CSerialPort port;
        EXPECT_EQ(OpenError(port, device), uint32_t(ENOTTY));
        EXPECT_FALSE(port.IsOpen());
    }
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("plain"))), QByteArray("x"));
}

// A write waiting for a stalled driver gives up at once when a stop is
// asked for, however long its timeout; the port closes without waiting for
// the held bytes and the line is free again.
TEST(SerialPort, WaitingWriteGivesUpWhenTheStopFdIsReadable)
{
    PtyPair pty;
    ASSERT_GT(pty.FillLine(), 0);
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::write(stop[1], "s", 1), 1);
    const char frame[12] = {};
    {
        CSerialPort port;
        OpenPlain(port, pty.SlavePath());
        port.SetWriteTimeout(std::chrono::minutes(10));
        port.SetStopFd(stop[0]);
        try {
            port.Write(frame, sizeof frame);
            FAIL() << "no exception";
        } catch (const CSerialException& e) {
            EXPECT_EQ(e.m_dwErrorCode, uint32_t(EINTR));
        }
        EXPECT_TRUE(port.IsOpen());
    }
    ::close(stop[0]);
    ::close(stop[1]);
    CSerialPort next;
    OpenPlain(next, pty.SlavePath());
    next.SetWriteTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(next.Write(frame, sizeof frame), sizeof frame);
}

// A write that finds room does not look at the stop at all.
TEST(SerialPort, WriteWithRoomIgnoresAStop)
{
    PtyPair pty;
    int stop[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::write(stop[1], "s", 1), 1);
    CSerialPort port;
    OpenPlain(port, pty.SlavePath());
    port.SetStopFd(stop[0]);
    EXPECT_EQ(port.Write("abc", 3), 3u);
    EXPECT_EQ(pty.Read(3), QByteArray("abc"));
    ::close(stop[0]);
    ::close(stop[1]);
}

TEST(SerialPort, CloseIsHarmlessWhenClosedAndCloseTwiceClosesOnce)
{
    PtyPair pty;
    CSerialPort port;
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    OpenPlain(port, pty.SlavePath());
    port.Close();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    // The device is free again.
    CSerialPort other;
    EXPECT_EQ(OpenError(other, pty.SlavePath()), 0u);
}

TEST(SerialPort, WriteOnAHungUpLineRaises)
{
    PtyPair pty;
    CSerialPort port;
    OpenPlain(port, pty.SlavePath());
    pty.CloseMaster();
    const char b[2] = {1, 2};
    try {
        port.Write(b, sizeof b);
        FAIL() << "no exception";
    } catch (const CSerialException& e) {
        EXPECT_EQ(e.m_dwErrorCode, uint32_t(EIO));
    }
}

// A line whose adapter takes no more bytes: the write gives up after its
// timeout instead of hanging, and the port stays open.
TEST(SerialPort, WriteToAStalledLineTimesOut)
{
    using namespace std::chrono;
    PtyPair pty;
    ASSERT_GT(pty.FillLine(), 0);
    CSerialPort port;
    OpenPlain(port, pty.SlavePath());
    port.SetWriteTimeout(milliseconds(200));
    const char frame[12] = {};
    const auto start = steady_clock::now();
    try {
        port.Write(frame, sizeof frame);
        FAIL() << "no exception";
    } catch (const CSerialException& e) {
        EXPECT_EQ(e.m_dwErrorCode, uint32_t(ETIMEDOUT));
    }
    const auto waited = steady_clock::now() - start;
    EXPECT_GE(waited, milliseconds(200));
    EXPECT_LT(waited, seconds(2));
    EXPECT_TRUE(port.IsOpen());
}

TEST(SerialPort, WriteTimeoutIsAFewSecondsByDefault)
{
    EXPECT_GE(CSerialPort::kDefaultWriteTimeout, std::chrono::seconds(1));
    EXPECT_LE(CSerialPort::kDefaultWriteTimeout, std::chrono::seconds(5));
}

// What a stalled driver still held is given up at the close, so that the
// close does not wait for it and the next user of the line starts afresh.
TEST(SerialPort, CloseAfterAStallGivesUpTheHeldBytes)
{
    PtyPair pty;
    ASSERT_GT(pty.FillLine(), 0);
    const char frame[12] = {};
    {
        CSerialPort port;
        OpenPlain(port, pty.SlavePath());
        port.SetWriteTimeout(std::chrono::milliseconds(100));
        EXPECT_THROW(port.Write(frame, sizeof frame), CSerialException);
    }
    CSerialPort next;
    OpenPlain(next, pty.SlavePath());
    next.SetWriteTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(next.Write(frame, sizeof frame), sizeof frame);
}

TEST(SerialException, MessageIsCutToTheBufferAndTerminated)
{
    const CSerialException e(ENOENT);
    const QString full = QString::fromLocal8Bit(std::strerror(ENOENT));
    ASSERT_GT(full.size(), 9);
    char16_t buf[10];
    std::fill(std::begin(buf), std::end(buf), u'#');
    unsigned help = 77;
    EXPECT_TRUE(e.GetErrorMessage(buf, 10, &help));
    EXPECT_EQ(help, 0u);
    EXPECT_EQ(QString::fromUtf16(buf), full.left(9));
    EXPECT_EQ(buf[9], u'\0');

    char16_t big[200];
    EXPECT_TRUE(e.GetErrorMessage(big, 200));
    EXPECT_EQ(QString::fromUtf16(big), full);
}

TEST(SerialException, CodeWithoutSystemTextGivesEmptyAndFalse)
{
    const CSerialException e(987654);
    char16_t buf[20] = {u'x'};
    unsigned help = 5;
    EXPECT_FALSE(e.GetErrorMessage(buf, 20, &help));
    EXPECT_EQ(buf[0], u'\0');
    EXPECT_EQ(help, 0u);
    EXPECT_TRUE(e.GetErrorMessage().isEmpty());
    EXPECT_FALSE(e.GetErrorMessage(buf, 0));
}

TEST(SerialException, ZeroTakesTheLastSystemError)
{
    errno = EACCES;
    try {
        ThrowSerialException(0);
    } catch (const CSerialException& e) {
        EXPECT_EQ(e.m_dwErrorCode, uint32_t(EACCES));
        return;
    }
    FAIL() << "no exception";
}

}  // namespace
