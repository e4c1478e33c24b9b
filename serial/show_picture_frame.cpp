// SPDX-License-Identifier: MIT
#include "serial/show_picture_frame.h"

#include "serial/serial_port.h"

// Ties the module's protocol to the port: the line is opened first, then each send builds one
// fixed-size frame and writes it whole.
void OpenDisplayLine(CSerialPort& port, const QString& portName, int baud)
{
    port.Open(portName, baud, SerialParity::None, 8, SerialStopBits::One, SerialFlowControl::None);
}

ShowPictureFrame BuildShowPictureFrame(int pictureNumber)
{
    // For 300 (0x012C) the frame carries 2C then 01; 65536 wraps to 0.
    const auto n = static_cast<uint16_t>(static_cast<unsigned>(pictureNumber) & 0xFFFFu);
    return {0xEE, 0x32, 0x00, 0x00, 0x00, 0x00, static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8),
            0xFF, 0xFC, 0xFF, 0xFF};
}

void SendShowPicture(CSerialPort& port, int pictureNumber)
{
    // Write needs an open port, so this check must come first.
    if (!port.IsOpen())
        return;
    const ShowPictureFrame frame = BuildShowPictureFrame(pictureNumber);
    // The count is not checked: the line has no acknowledgement either.
    port.Write(frame.data(), frame.size());
}
