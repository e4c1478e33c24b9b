// SPDX-License-Identifier: MIT
#include "serial/serial_exception.h"

#include "platform/error_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

CSerialException::CSerialException(uint32_t errorCode)
    : m_dwErrorCode(errorCode), m_what(SystemErrorText(errorCode).toStdString())
{
    if (m_what.empty())
        m_what = "serial port error " + std::to_string(errorCode);
}

QString CSerialException::GetErrorMessage() const { return SystemErrorText(m_dwErrorCode); }

bool CSerialException::GetErrorMessage(char16_t* buffer, unsigned capacity, unsigned* helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (!buffer || capacity == 0)
        return false;
    const QString text = GetErrorMessage();
    if (text.isEmpty()) {
        buffer[0] = u'\0';
        return false;
    }
    qsizetype n = std::min<qsizetype>(text.size(), capacity - 1);
    // Never leave half of a surrogate pair at the cut.
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate())
        --n;
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), n, buffer);
    buffer[n] = u'\0';
    return true;
}

void ThrowSerialException(uint32_t errorCode)
{
    if (errorCode == 0)
        errorCode = static_cast<uint32_t>(errno);
    throw CSerialException(errorCode);
}
