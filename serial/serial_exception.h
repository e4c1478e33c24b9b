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

    // The system's text for the code, empty when the system has none.
    QString GetErrorMessage() const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::string m_what;
};

// Raises a CSerialException with `errorCode`, or with the calling thread's
// last error (errno) when the code is 0.
[[noreturn]] void ThrowSerialException(uint32_t errorCode = 0);
