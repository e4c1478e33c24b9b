// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <cstdint>
#include <exception>
#include <string>

// A failure of the system while using a serial port. Carries the system's
// error code (an errno value) and describes itself in the system's words.
class CSerialException : public std::exception {
public:
    explicit CSerialException(uint32_t errorCode);

    uint32_t m_dwErrorCode;

    // Copies the system's text for the code into `buffer` (UTF-16), cut to
    // `capacity` - 1 units and always terminated; sets *helpContext to 0 when
    // asked for. Returns false, with an empty text, when the system has no
    // text for the code or the buffer has no room at all.
    bool GetErrorMessage(char16_t* buffer, unsigned capacity, unsigned* helpContext = nullptr) const;
    // The whole text, empty when the system has none.
    QString GetErrorMessage() const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// Raises a CSerialException with `errorCode`, or with the calling thread's
// last error (errno) when the code is 0.
[[noreturn]] void ThrowSerialException(uint32_t errorCode = 0);
