// SPDX-License-Identifier: MIT
#include "serial/serial_exception.h"

#include "platform/error_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// Builds the message text once at construction, so what() can hand out a pointer that lives as
// long as the exception, while GetErrorMessage looks the text up anew.
CSerialException::CSerialException(uint32_t errorCode)
    : m_dwErrorCode(errorCode), m_what(SystemErrorText(errorCode).toStdString())
{
    if (m_what.empty())
        m_what = "serial port error " + std::to_string(errorCode);
}

QString CSerialException::GetErrorMessage() const { return SystemErrorText(m_dwErrorCode); }

void ThrowSerialException(uint32_t errorCode)
{
    // Read errno before constructing the exception, whose text lookup could change it.
    if (errorCode == 0)
        errorCode = static_cast<uint32_t>(errno);
    throw CSerialException(errorCode);
}
