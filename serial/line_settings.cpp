// SPDX-License-Identifier: MIT
#include "serial/line_settings.h"

#include <cerrno>
#include <iterator>

namespace {

// Turns plain line parameters into termios flags in the caller's structure; no device is touched
// here. The baud rate goes through a table and the data bits through a switch, and both can reject
// their input. Every rejection comes before the first change to the structure, so an error return
// leaves it as it was. After that, each step changes its own group of flags, and bits outside
// those groups keep the values they came with.
struct SpeedEntry {
    int baud;
    speed_t speed;
};

constexpr SpeedEntry kSpeeds[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},         {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},       {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},     {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800},   {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// CS5 is 0, so the size comes with its own validity.
bool CharSize(int dataBits, tcflag_t& size)
{
    switch (dataBits) {
    case 5: size = CS5; return true;
    case 6: size = CS6; return true;
    case 7: size = CS7; return true;
    case 8: size = CS8; return true;
    default: return false;
    }
}

}  // namespace

// Looks for an exact match only: 9600 gives B9600, 9601 gives B0. The table has no entry for 0, so
// B0 can stand for "unknown".
speed_t BaudToSpeed(int baud)
{
    for (const SpeedEntry& e : kSpeeds)
        if (e.baud == baud)
            return e.speed;
    return B0;
}

int ApplyLineSettings(termios& t, int baud, SerialParity parity, int dataBits, SerialStopBits stopBits,
                      SerialFlowControl flowControl)
{
    const speed_t speed = BaudToSpeed(baud);
    tcflag_t size = 0;
    if (speed == B0 || !CharSize(dataBits, size))
        return EINVAL;
    // The hardware gives one and a half stop bits only with five data bits.
    if (stopBits == SerialStopBits::OneAndHalf && dataBits != 5)
        return EINVAL;
    // Linux has no DTR or DSR handshaking.
    if (flowControl == SerialFlowControl::CtsDtr || flowControl == SerialFlowControl::DsrRts
        || flowControl == SerialFlowControl::DsrDtr)
        return EOPNOTSUPP;

    // Raw: every byte goes out as written.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | IMAXBEL);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    t.c_cflag |= CREAD | CLOCAL;
    // With ICANON off these two govern reads: a blocking read waits for at least one byte, without
    // a timer.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;

    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    // The size is a field of several bits, so it is cleared first: on Linux, ORing CS7 onto CS8
    // would leave CS8.
    t.c_cflag = (t.c_cflag & ~CSIZE) | size;

    bool parityKnown = true;
    // PARODD has two meanings: without CMSPAR it selects odd over even, with CMSPAR it selects
    // mark over space. Each case therefore settles all three bits, whatever the device had before.
    switch (parity) {
    case SerialParity::Even: t.c_cflag = (t.c_cflag & ~(PARODD | CMSPAR)) | PARENB; break;
    case SerialParity::Mark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case SerialParity::None: t.c_cflag &= ~(PARENB | PARODD | CMSPAR); break;
    case SerialParity::Odd: t.c_cflag = (t.c_cflag & ~CMSPAR) | PARENB | PARODD; break;
    case SerialParity::Space: t.c_cflag = (t.c_cflag & ~PARODD) | PARENB | CMSPAR; break;
    default: parityKnown = false; break;
    }
    // Input parity checking follows PARENB; after an unknown parity value both stay as they were.
    if (parityKnown) {
        if (t.c_cflag & PARENB)
            t.c_iflag |= INPCK;
        else
            t.c_iflag &= ~INPCK;
    }

    // CSTOPB is the one flag for longer stop bits, so one and a half shares it with two; the check
    // above has already ensured five data bits.
    switch (stopBits) {
    case SerialStopBits::One: t.c_cflag &= ~CSTOPB; break;
    case SerialStopBits::OneAndHalf:
    case SerialStopBits::Two: t.c_cflag |= CSTOPB; break;
    default: break;
    }

    switch (flowControl) {
    case SerialFlowControl::None:
        t.c_cflag &= ~CRTSCTS;
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        break;
    case SerialFlowControl::CtsRts:
        t.c_cflag |= CRTSCTS;
        t.c_iflag &= ~(IXON | IXOFF | IXANY);
        break;
    case SerialFlowControl::XonXoff:
        // The kernel keeps its own buffer thresholds for sending XOFF/XON.
        t.c_cflag &= ~CRTSCTS;
        // With IXANY cleared, only the start character resumes stopped output.
        t.c_iflag = (t.c_iflag & ~IXANY) | IXON | IXOFF;
        t.c_cc[VSTART] = 0x11;
        t.c_cc[VSTOP] = 0x13;
        break;
    default: break;
    }
    return 0;
}
