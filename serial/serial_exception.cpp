#include "serial/serial_exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

QString SystemErrorText(uint32_t errorCode)
{
    // glibc invents "Unknown error N" for codes it does not know; that is no
    // text of the system's, so those codes have none.
    if (errorCode > static_cast<uint32_t>(INT32_MAX) || ::strerrorname_np(static_cast<int>(errorCode)) == nullptr)
        return {};
    char buf[256];
    const char* text = ::strerror_r(static_cast<int>(errorCode), buf, sizeof buf);
    return QString::fromLocal8Bit(text);
}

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
