// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// The module's side of the serial line: collects received bytes and picks out
// show-picture frames (EE 32 00 00 00 00 lo hi FF FC FF FF). Bytes that do
// not belong to a frame are passed on as noise; the reader then looks for
// the next EE, so one bad byte costs at most one frame.
class CFrameReader {
public:
    using FrameHandler = std::function<void(const uint8_t* frame, int pictureNumber)>;
    using NoiseHandler = std::function<void(const uint8_t* bytes, size_t count)>;

    CFrameReader(FrameHandler onFrame, NoiseHandler onNoise);
    void Feed(const uint8_t* bytes, size_t count);
    // Bytes of a frame that has begun but not ended.
    size_t Pending() const { return m_buffer.size(); }

    static constexpr size_t kFrameBytes = 12;

private:
    void Scan();

    FrameHandler m_onFrame;
    NoiseHandler m_onNoise;
    std::vector<uint8_t> m_buffer;
};
