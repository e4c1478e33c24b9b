// SPDX-License-Identifier: MIT
#include "sim/sim_log.h"

#include <cstdarg>

// Writes the log through one file that Open sets and the destructor closes; without a file, Line
// and Hex return at once.
CSimLog::~CSimLog()
{
    if (m_file)
        std::fclose(m_file);
}

void CSimLog::Open(const std::string& path)
{
    if (m_file)
        std::fclose(m_file);
    // If the file can't be opened the pointer is null and logging stays off.
    m_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void CSimLog::Line(const char* format, ...)
{
    if (!m_file)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(m_file, format, args);
    va_end(args);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

void CSimLog::Hex(const char* label, const unsigned char* bytes, size_t count)
{
    if (!m_file)
        return;
    // One line also for no bytes at all, so that an empty packet shows.
    size_t row = 0;
    // 40 bytes make one row of 32 and one of 8, each with the label.
    do {
        std::fprintf(m_file, "  %s:", label);
        for (size_t i = row; i < count && i < row + 32; ++i)
            std::fprintf(m_file, " %02x", bytes[i]);
        std::fputc('\n', m_file);
        row += 32;
    } while (row < count);
    std::fflush(m_file);
}
