// SPDX-License-Identifier: MIT
#include "serial/line_settings.h"

#include <gtest/gtest.h>
#include <cerrno>
#include <vector>

namespace {

// Checks how ApplyLineSettings rewrites a termios structure in memory, without opening a device.
// The tests start from Reported(), which has the optional bits switched on, so a bit the function
// fails to clear shows up. They then vary parity, stop bits, flow control or data bits and look at
// the flags these govern. The function returns 0 on success and an errno value on refusal.
constexpr tcflag_t kParityBits = PARENB | PARODD | CMSPAR;

// Settings as a driver might report them: all the optional bits set.
termios Reported()
{
    // Zeroed first, so CREAD and CLOCAL start clear; finding them set later proves that the call
    // set them.
    termios t{};
    t.c_cflag = CS7 | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | HUPCL;
    t.c_iflag = IXON | IXOFF | IXANY | ICRNL | INPCK;
    t.c_oflag = OPOST | ONLCR;
    t.c_lflag = ICANON | ECHO | ISIG;
    // Unlike the XON and XOFF characters 0x11 and 0x13, so a test can tell whether the call wrote
    // them.
    t.c_cc[VSTART] = 1;
    t.c_cc[VSTOP] = 2;
    return t;
}

TEST(LineSettings, ParityCodes)
{
    struct Case {
        SerialParity code;
        tcflag_t bits;
    };
    // PARENB turns parity on and PARODD makes it odd. CMSPAR makes the bit constant: mark with
    // PARODD, space without it. All three start set, so Even must clear two of them and None all
    // three.
    const std::vector<Case> cases = {
        {SerialParity::Even, PARENB},
        {SerialParity::Mark, PARENB | PARODD | CMSPAR},
        {SerialParity::None, 0},
        {SerialParity::Odd, PARENB | PARODD},
        {SerialParity::Space, PARENB | CMSPAR},
        {static_cast<SerialParity>(9), PARENB | PARODD | CMSPAR},  // left as reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        termios t = Reported();
        ASSERT_EQ(ApplyLineSettings(t, 9600, c.code, 8, SerialStopBits::One, SerialFlowControl::None), 0);
        EXPECT_EQ(t.c_cflag & kParityBits, c.bits);
    }
}

TEST(LineSettings, StopBitCodes)
{
    struct Case {
        SerialStopBits code;
        int dataBits;
        bool twoStopBits;
    };
    // CSTOPB is the only stop bit flag in termios, so one and a half sets it just as two does.
    // That setting is paired with 5 data bits because 8 would be refused with EINVAL.
    const std::vector<Case> cases = {{SerialStopBits::One, 8, false},
                                     {SerialStopBits::Two, 8, true},
                                     {SerialStopBits::OneAndHalf, 5, true},
                                     {static_cast<SerialStopBits>(7), 8, true}};  // left as reported
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        termios t = Reported();
        ASSERT_EQ(ApplyLineSettings(t, 9600, SerialParity::None, c.dataBits, c.code, SerialFlowControl::None), 0);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.twoStopBits);
    }
}

TEST(LineSettings, FlowControlCodes)
{
    termios none = Reported();
    ASSERT_EQ(ApplyLineSettings(none, 9600, SerialParity::None, 8, SerialStopBits::One, SerialFlowControl::None), 0);
    EXPECT_EQ(none.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(none.c_iflag & (IXON | IXOFF | IXANY), 0u);
    EXPECT_EQ(none.c_cc[VSTART], 1);  // characters unchanged

    termios rts = Reported();
    ASSERT_EQ(ApplyLineSettings(rts, 9600, SerialParity::None, 8, SerialStopBits::One, SerialFlowControl::CtsRts), 0);
    EXPECT_NE(rts.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(rts.c_iflag & (IXON | IXOFF), 0u);

    termios xon = Reported();
    // Clears the flow control that Reported() switched on, so IXON and IXOFF found afterwards must
    // come from the call.
    xon.c_cflag &= ~CRTSCTS;
    xon.c_iflag = 0;
    ASSERT_EQ(ApplyLineSettings(xon, 9600, SerialParity::None, 8, SerialStopBits::One, SerialFlowControl::XonXoff), 0);
    EXPECT_EQ(xon.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(xon.c_cc[VSTART], 0x11);
    EXPECT_EQ(xon.c_cc[VSTOP], 0x13);

    termios other = Reported();
    // For a code outside the known modes the call succeeds and leaves both hardware and software
    // flow control as reported.
    ASSERT_EQ(ApplyLineSettings(other, 9600, SerialParity::None, 8, SerialStopBits::One, static_cast<SerialFlowControl>(6)), 0);
    EXPECT_NE(other.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(other.c_iflag & IXON, 0u);
}

TEST(LineSettings, DataBitsAndRawMode)
{
    const std::pair<int, tcflag_t> sizes[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};
    for (const auto& [bits, cs] : sizes) {
        termios t = Reported();
        ASSERT_EQ(ApplyLineSettings(t, 19200, SerialParity::None, bits, SerialStopBits::One, SerialFlowControl::None), 0);
        // CSIZE is a field of several bits, so the old size must be cleared before the new one is
        // set. On Linux CS5 is 0: merely OR-ing it onto the reported CS7 would leave 7 bits.
        EXPECT_EQ(t.c_cflag & CSIZE, cs);
        EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
        EXPECT_EQ(t.c_iflag & (ICRNL | INPCK), 0u);
        // CREAD enables the receiver and CLOCAL ignores the modem control lines. HUPCL was already
        // set and must survive.
        EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL | HUPCL), tcflag_t(CREAD | CLOCAL | HUPCL));
    }
}

TEST(LineSettings, WhatTheTerminalCannotDoIsRefused)
{
    struct Case {
        int baud, dataBits;
        SerialStopBits stopBits;
        SerialFlowControl flow;
        int err;
    };
    // Each row has one unacceptable setting. EINVAL answers values out of range, such as 4 and 9
    // data bits on either side of 5 to 8, and the pairing of one and a half stop bits with 8 data
    // bits. EOPNOTSUPP answers the flow control modes that use DTR or DSR.
    const std::vector<Case> cases = {
        {12345, 8, SerialStopBits::One, SerialFlowControl::None, EINVAL},
        {0, 8, SerialStopBits::One, SerialFlowControl::None, EINVAL},
        {9600, 9, SerialStopBits::One, SerialFlowControl::None, EINVAL},
        {9600, 4, SerialStopBits::One, SerialFlowControl::None, EINVAL},
        {9600, 8, SerialStopBits::OneAndHalf, SerialFlowControl::None, EINVAL},
        {9600, 8, SerialStopBits::One, SerialFlowControl::CtsDtr, EOPNOTSUPP},
        {9600, 8, SerialStopBits::One, SerialFlowControl::DsrRts, EOPNOTSUPP},
        {9600, 8, SerialStopBits::One, SerialFlowControl::DsrDtr, EOPNOTSUPP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.baud << " " << c.dataBits << " " << static_cast<int>(c.stopBits) << " "
                                        << static_cast<int>(c.flow));
        termios t = Reported();
        EXPECT_EQ(ApplyLineSettings(t, c.baud, SerialParity::None, c.dataBits, c.stopBits, c.flow), c.err);
    }
}

TEST(LineSettings, BaudRatesGiveTheirSpeedConstants)
{
    const std::pair<int, speed_t> rates[] = {{1200, B1200}, {2400, B2400}, {4800, B4800},
                                             {9600, B9600}, {19200, B19200}, {115200, B115200}};
    for (const auto& [baud, speed] : rates)
        EXPECT_EQ(BaudToSpeed(baud), speed) << baud;
}

}  // namespace
