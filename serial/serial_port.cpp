#include "serial/serial_port.h"

#include "serial/line_settings.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The parts of the control flags that must read back as they were set; a
// driver that quietly keeps other values has refused them.
constexpr tcflag_t kCheckedFlags = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS;

}  // namespace

CSerialPort::~CSerialPort() { Close(); }

QString CSerialPort::DevicePath(const QString& portName)
{
    if (portName.isEmpty() || portName.contains(QLatin1Char('/')))
        return portName;
    return QStringLiteral("/dev/") + portName;
}

void CSerialPort::Open(const QString& portName, int baud, int parity, int dataBits, int stopBits, int flowControl)
{
    Close();
    const QByteArray path = QFile::encodeName(DevicePath(portName));
    // Non-blocking only for the open itself, so that a modem port without
    // carrier does not hang it.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ThrowSerialException();
    m_hPort = fd;
    try {
        // The lock keeps out other users of the port, root included; the
        // exclusive flag also refuses plain opens by other programs.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ThrowSerialException(errno == EWOULDBLOCK ? EBUSY : 0);
        if (::ioctl(fd, TIOCEXCL) != 0)
            ThrowSerialException();
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
            ThrowSerialException();

        termios state{};
        GetState(state);
        if (const int err = ApplyLineSettings(state, baud, parity, dataBits, stopBits, flowControl))
            ThrowSerialException(static_cast<uint32_t>(err));
        SetState(state);

        termios applied{};
        GetState(applied);
        if (cfgetospeed(&applied) != cfgetospeed(&state) || (applied.c_cflag & kCheckedFlags) != (state.c_cflag & kCheckedFlags))
            ThrowSerialException(EINVAL);
    } catch (...) {
        Close();
        throw;
    }
}

void CSerialPort::Close() noexcept
{
    if (m_hPort < 0)
        return;
    // The exclusive flag belongs to the device, not to this descriptor: it
    // would outlive the close while anyone else still holds the device.
    ::ioctl(m_hPort, TIOCNXCL);
    ::close(m_hPort);
    m_hPort = -1;
}

size_t CSerialPort::Write(const void* data, size_t count)
{
    ssize_t n;
    do {
        n = ::write(m_hPort, data, count);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        ThrowSerialException();
    return static_cast<size_t>(n);
}

void CSerialPort::GetState(termios& state) const
{
    if (::tcgetattr(m_hPort, &state) != 0)
        ThrowSerialException();
}

void CSerialPort::SetState(const termios& state)
{
    if (::tcsetattr(m_hPort, TCSANOW, &state) != 0)
        ThrowSerialException();
}
