// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <array>
#include <cstdint>

class CSerialPort;

// Opens the module's serial line on `port`: `baud` baud, 8 data bits, no
// parity, one stop bit, no flow control. Raises CSerialException as
// CSerialPort::Open does.
void OpenDisplayLine(CSerialPort& port, const QString& portName, int baud);

// The frame that tells the display module to show one of its pictures:
// EE 32 00 00 00 00, the picture number (its list position) in 16 bits low
// byte first, then FF FC FF FF. Only the low 16 bits of the number are sent.
constexpr std::size_t kShowPictureFrameSize = 12;
using ShowPictureFrame = std::array<uint8_t, kShowPictureFrameSize>;

ShowPictureFrame BuildShowPictureFrame(int pictureNumber);

// Writes the frame for `pictureNumber` if the port is open; does nothing on a
// closed port. A failed write raises CSerialException.
void SendShowPicture(CSerialPort& port, int pictureNumber);
