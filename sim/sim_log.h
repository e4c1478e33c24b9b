// SPDX-License-Identifier: MIT
#pragma once
#include <cstdio>
#include <string>

// The readable log of everything the module sees, one line per event,
// appended to the file named by LUMIQ_SIM_LOG (nothing when unset).
class CSimLog {
public:
    CSimLog() = default;
    ~CSimLog();
    CSimLog(const CSimLog&) = delete;
    CSimLog& operator=(const CSimLog&) = delete;

    void Open(const std::string& path);  // closes the previous file
    bool Enabled() const { return m_file != nullptr; }
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // "  <label>: xx xx ..." in lines of 32 bytes.
    void Hex(const char* label, const unsigned char* bytes, size_t count);

private:
    std::FILE* m_file = nullptr;
};
