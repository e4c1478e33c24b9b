#pragma once
#include <termios.h>

// Line parameter codes taken by CSerialPort::Open.
enum SerialParity { kParityEven = 0, kParityMark = 1, kParityNone = 2, kParityOdd = 3, kParitySpace = 4 };
enum SerialStopBits { kStopOne = 0, kStopOneAndHalf = 1, kStopTwo = 2 };
enum SerialFlowControl {
    kFlowNone = 0,
    kFlowCtsRts = 1,
    kFlowCtsDtr = 2,
    kFlowDsrRts = 3,
    kFlowDsrDtr = 4,
    kFlowXonXoff = 5,
};

// The termios speed constant for a baud rate; B0 when the rate is not one the
// terminal interface knows.
speed_t BaudToSpeed(int baud);
// The baud rate of a speed constant; 0 when unknown.
int SpeedToBaud(speed_t speed);

// Turns the settings read from the device into the ones to apply: raw bytes
// in both directions (no echo, no line editing, no translation, no signals),
// receiver on, modem lines ignored, then baud, data bits, parity, stop bits
// and flow control from their codes. A parity, stop-bits or flow-control
// code outside its table leaves that part as the device reported it.
// Returns 0, or an errno value for what the terminal interface cannot do
// (an unknown baud rate, data bits outside 5..8, one and a half stop bits
// with more than five data bits, DTR or DSR handshaking).
int ApplyLineSettings(termios& t, int baud, int parity, int dataBits, int stopBits, int flowControl);
