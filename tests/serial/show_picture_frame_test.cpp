// SPDX-License-Identifier: MIT
#include "serial/line_settings.h"
#include "serial/serial_port.h"
#include "serial/show_picture_frame.h"
#include "tests/common/pty_pair.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

QByteArray ToBytes(const ShowPictureFrame& f) { return QByteArray(reinterpret_cast<const char*>(f.data()), f.size()); }

struct FrameCase {
    int number;
    int low;
    int high;
};

TEST(ShowPictureFrame, BytesForEachNumber)
{
    const std::vector<FrameCase> cases = {
        {0, 0x00, 0x00},   {1, 0x01, 0x00},      {255, 0xFF, 0x00}, {256, 0x00, 0x01},
        {300, 0x2C, 0x01}, {65535, 0xFF, 0xFF},
        // Only the low 16 bits travel; "no current picture" is FF FF.
        {65536, 0x00, 0x00}, {-1, 0xFF, 0xFF},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ToBytes(BuildShowPictureFrame(c.number)),
                  Bytes({0xEE, 0x32, 0x00, 0x00, 0x00, 0x00, c.low, c.high, 0xFF, 0xFC, 0xFF, 0xFF}));
    }
}

TEST(ShowPictureFrame, SendWritesOneFrameToTheLine)
{
    PtyPair pty;
    CSerialPort port;
    OpenDisplayLine(port, pty.SlavePath(), 9600);
    SendShowPicture(port, 5);
    SendShowPicture(port, 256);
    EXPECT_EQ(pty.Read(24), Bytes({0xEE, 0x32, 0, 0, 0, 0, 0x05, 0x00, 0xFF, 0xFC, 0xFF, 0xFF,  //
                                   0xEE, 0x32, 0, 0, 0, 0, 0x00, 0x01, 0xFF, 0xFC, 0xFF, 0xFF}));
}

TEST(ShowPictureFrame, SendOnAClosedPortDoesNothing)
{
    CSerialPort port;
    EXPECT_NO_THROW(SendShowPicture(port, 3));
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
