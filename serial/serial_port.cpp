// SPDX-License-Identifier: MIT
#include "serial/serial_port.h"

#include "serial/line_settings.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The parts of the control flags that must read back as they were set; a
// driver that quietly keeps other values has refused them.
constexpr tcflag_t kCheckedFlags = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS;

// The pseudo-terminal multiplexer (/dev/ptmx, /dev/pts/ptmx): every open of
// it makes a new terminal that nobody listens to.
bool IsTerminalMultiplexer(dev_t device) { return ::major(device) == 5 && ::minor(device) == 2; }

// Only a terminal line can be a serial port. Anything else is refused before
// it is opened, since opening some devices does something of its own.
void RefuseWhatCannotBeALine(const QByteArray& path)
{
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        ThrowSerialException();
    if (!S_ISCHR(st.st_mode) || IsTerminalMultiplexer(st.st_rdev))
        ThrowSerialException(ENOTTY);
}

}  // namespace

CSerialPort::~CSerialPort() { Close(); }

QString CSerialPort::DevicePath(const QString& portName)
{
    if (portName.isEmpty() || portName.contains(QLatin1Char('/')))
        return portName;
    return QStringLiteral("/dev/") + portName;
}

void CSerialPort::Open(const QString& portName, int baud, SerialParity parity, int dataBits, SerialStopBits stopBits,
                       SerialFlowControl flowControl)
{
    Close();
    const QByteArray path = QFile::encodeName(DevicePath(portName));
    RefuseWhatCannotBeALine(path);
    // Non-blocking, so that a modem port without carrier does not hang the
    // open and a stalled driver cannot hang a write (Write waits itself).
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        ThrowSerialException();
    m_hPort = fd;
    try {
        // A character device that is no terminal (/dev/null, /dev/zero).
        if (!::isatty(fd))
            ThrowSerialException(ENOTTY);
        // Root opens a device that another program holds exclusively
        // without being refused by the kernel: refuse it here.
        int held = 0;
        if (::ioctl(fd, TIOCGEXCL, &held) == 0 && held)
            ThrowSerialException(EBUSY);
        // The lock keeps out other users of the port, root included; the
        // exclusive flag also refuses plain opens by other programs.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            ThrowSerialException(errno == EWOULDBLOCK ? EBUSY : 0);
        if (::ioctl(fd, TIOCEXCL) != 0)
            ThrowSerialException();
        m_bExclusive = true;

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
    // would outlive the close while anyone else still holds the device. One
    // that another program set is theirs to clear.
    if (m_bExclusive)
        ::ioctl(m_hPort, TIOCNXCL);
    // Bytes a stalled driver still holds would make the close wait for them
    // (up to the driver's closing wait): they are given up.
    if (m_bStalled)
        ::tcflush(m_hPort, TCOFLUSH);
    ::close(m_hPort);
    m_hPort = -1;
    m_bExclusive = false;
    m_bStalled = false;
}

size_t CSerialPort::Write(const void* data, size_t count)
{
    using Clock = std::chrono::steady_clock;
    // A full buffer is looked at again at least this often: a driver may have
    // room before it reports the descriptor writable.
    constexpr int kRecheckMs = 50;
    const auto* bytes = static_cast<const char*>(data);
    const Clock::time_point deadline = Clock::now() + m_writeTimeout;
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_hPort, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            ThrowSerialException();
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            m_bStalled = true;
            ThrowSerialException(ETIMEDOUT);
        }
        pollfd p[2] = {{m_hPort, POLLOUT, 0}, {m_stopFd, POLLIN, 0}};
        ::poll(p, m_stopFd >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left, kRecheckMs)));
        if (m_stopFd >= 0 && (p[1].revents & POLLIN)) {
            // What the driver still holds is given up at the close.
            m_bStalled = true;
            ThrowSerialException(EINTR);
        }
    }
    m_bStalled = false;
    return done;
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
