// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// Writes an 8-bit RGB PNG file row by row, so that a picture of any size
// takes only a few buffers of memory: the rows are deflated as they come and
// go out in IDAT chunks of bounded size.
class CPngStreamWriter {
public:
    // Takes all of `size` bytes or fails.
    using Sink = std::function<bool(const char* data, size_t size)>;
    // The largest side a PNG file can hold.
    static constexpr uint32_t kMaxSide = 0x7FFFFFFF;

    explicit CPngStreamWriter(Sink sink);
    ~CPngStreamWriter();
    CPngStreamWriter(const CPngStreamWriter&) = delete;
    CPngStreamWriter& operator=(const CPngStreamWriter&) = delete;

    // The signature and the header; false when a side is 0 or above kMaxSide,
    // or the sink fails. With `alpha` the file is RGBA, 4 bytes a pixel.
    bool Begin(uint32_t width, uint32_t height, bool alpha = false);
    // Starts the next row; its pixels follow in any number of Pixels calls.
    bool NextRow();
    // Red, green, blue (and alpha, for an RGBA file) of `count` pixels of the current row.
    bool Pixels(const uint8_t* rgb, size_t count);
    // The rest of the compressed data and the end chunk.
    bool Finish();

private:
    bool Deflate(const uint8_t* data, size_t size, int flush);
    bool Chunk(const char type[4], const uint8_t* data, size_t size);

    struct Stream;
    Sink m_sink;
    size_t m_pixelBytes = 3;
    std::unique_ptr<Stream> m_stream;
};
