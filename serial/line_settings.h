// SPDX-License-Identifier: MIT
#pragma once
#include <termios.h>

// Line parameters taken by CSerialPort::Open, with the codes the serial
// drivers of other systems give them.
enum class SerialParity { Even = 0, Mark = 1, None = 2, Odd = 3, Space = 4 };
enum class SerialStopBits { One = 0, OneAndHalf = 1, Two = 2 };
enum class SerialFlowControl { None = 0, CtsRts = 1, CtsDtr = 2, DsrRts = 3, DsrDtr = 4, XonXoff = 5 };

// The termios speed constant for a baud rate; B0 when the rate is not one the
// terminal interface knows.
speed_t BaudToSpeed(int baud);

// Turns the settings read from the device into the ones to apply: raw bytes
// in both directions (no echo, no line editing, no translation, no signals),
// receiver on, modem lines ignored, then baud, data bits, parity, stop bits
// and flow control. A parity, stop-bits or flow-control value outside its
// enumeration leaves that part as the device reported it.
// Returns 0, or an errno value for what the terminal interface cannot do
// (an unknown baud rate, data bits outside 5..8, one and a half stop bits
// with more than five data bits, DTR or DSR handshaking).
int ApplyLineSettings(termios& t, int baud, SerialParity parity, int dataBits, SerialStopBits stopBits,
                      SerialFlowControl flowControl);
