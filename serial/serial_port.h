// SPDX-License-Identifier: MIT
#pragma once
#include "serial/line_settings.h"
#include "serial/serial_exception.h"

#include <QString>
#include <chrono>
#include <cstddef>
#include <termios.h>

// One serial device of the system, opened exclusively, used for writing.
// Every failing system call raises CSerialException with its errno value.
// Used on one thread only.
class CSerialPort {
public:
    CSerialPort() = default;
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // How long a write waits for a driver that takes no bytes.
    static constexpr std::chrono::milliseconds kDefaultWriteTimeout{3000};

    // Opens the device (a path such as "/dev/ttyUSB0", or a bare name looked
    // up in /dev) and sets raw mode with the given line parameters
    // (serial/line_settings.h). What is not a terminal line (a regular file,
    // /dev/null, the pseudo-terminal multiplexer /dev/ptmx) is refused with
    // ENOTTY, the multiplexer and non-devices without being opened at all.
    // Another open of the same device,
    // here or in another program, fails with EBUSY, also for root when the
    // other program holds the device exclusively. If the device opens but
    // cannot be configured it is closed again before the raise, so the port
    // is open exactly when Open returned.
    void Open(const QString& portName, int baud, SerialParity parity, int dataBits, SerialStopBits stopBits,
              SerialFlowControl flowControl);
    // Closes an open port; does nothing on a closed one. Never raises.
    void Close() noexcept;
    bool IsOpen() const { return m_hPort >= 0; }

    // Hands all bytes to the driver and returns their count. Waits while the
    // driver's buffer is full, but raises ETIMEDOUT when the driver has not
    // taken them all within the write timeout (a stalled adapter); bytes
    // taken before that stay taken. The port must be open.
    size_t Write(const void* data, size_t count);
    void SetWriteTimeout(std::chrono::milliseconds timeout) { m_writeTimeout = timeout; }
    // While `fd` is set (not -1), a write that waits for the driver gives up
    // at once with EINTR when `fd` becomes readable, as a stop signal makes
    // CStopSignals::Fd(); the bytes the driver still holds are dropped at
    // the close.
    void SetStopFd(int fd) { m_stopFd = fd; }

    void GetState(termios& state) const;
    void SetState(const termios& state);

    // The device path that `portName` stands for.
    static QString DevicePath(const QString& portName);

private:
    int m_hPort = -1;
    bool m_bExclusive = false;  // this port set the device's exclusive mode
    bool m_bStalled = false;    // a write timed out: the driver holds bytes it cannot send
    std::chrono::milliseconds m_writeTimeout = kDefaultWriteTimeout;
    int m_stopFd = -1;  // not owned
};
