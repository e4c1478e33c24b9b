// SPDX-License-Identifier: MIT
#include "sim/serial_peer/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits a byte stream into frames and noise. Feed appends to a buffer and Scan consumes from its
// front, calling the handlers in stream order; an unfinished frame stays buffered for the next
// Feed. The handlers get pointers into that buffer, valid only during the call.
constexpr uint8_t kHead[] = {0xEE, 0x32, 0x00, 0x00, 0x00, 0x00};
constexpr uint8_t kTail[] = {0xFF, 0xFC, 0xFF, 0xFF};

}  // namespace

CFrameReader::CFrameReader(FrameHandler onFrame, NoiseHandler onNoise)
    : m_onFrame(std::move(onFrame)), m_onNoise(std::move(onNoise))
{
}

void CFrameReader::Feed(const uint8_t* bytes, size_t count)
{
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
    Scan();
}

void CFrameReader::Scan()
{
    size_t pos = 0;
    while (pos < m_buffer.size()) {
        // Whatever precedes a start byte is noise.
        const auto start = std::find(m_buffer.begin() + pos, m_buffer.end(), kHead[0]);
        const size_t at = start - m_buffer.begin();
        if (at > pos)
            m_onNoise(m_buffer.data() + pos, at - pos);
        pos = at;
        if (pos >= m_buffer.size())
            break;
        const size_t have = m_buffer.size() - pos;
        const uint8_t* f = m_buffer.data() + pos;
        // Compare what has arrived so far; a mismatch makes the start byte noise.
        const size_t headHave = std::min(have, sizeof kHead);
        bool ok = std::memcmp(f, kHead, headHave) == 0;
        // Bytes 6 and 7 hold the picture number and may have any value, so the check resumes at 8.
        if (ok && have > 8)
            ok = std::memcmp(f + 8, kTail, std::min(have - 8, sizeof kTail)) == 0;
        if (!ok) {
            // Only one byte is dropped, since a real frame may begin right after it: in EE EE 32
            // the second EE is still tried.
            m_onNoise(f, 1);
            ++pos;
            continue;
        }
        if (have < kFrameBytes)
            break;  // wait for the rest
        m_onFrame(f, f[6] | (f[7] << 8));
        pos += kFrameBytes;
    }
    // What remains is at most 11 bytes, all matching a frame's beginning.
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + pos);
}
