// SPDX-License-Identifier: MIT
#include "convert/png_stream_writer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace {

// Turns pixel rows into a PNG byte stream handed piece by piece to a sink. Begin sends the
// signature and IHDR and starts one zlib stream; NextRow and Pixels push bytes through Deflate,
// which sends an IDAT chunk whenever the shared output buffer is full; Finish flushes the rest and
// sends IEND. Calls must come in that order, and the caller must supply exactly the rows and
// pixels the header announced.
constexpr size_t kChunkBytes = 256 << 10;

void PutBigEndian(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

}  // namespace

struct CPngStreamWriter::Stream {
    z_stream z{};
    // True only between a successful deflateInit and its deflateEnd, so the destructor ends a
    // stream left unfinished but not one Finish has ended.
    bool open = false;
    std::vector<uint8_t> out = std::vector<uint8_t>(kChunkBytes);
    ~Stream()
    {
        if (open)
            deflateEnd(&z);
    }
};

CPngStreamWriter::CPngStreamWriter(Sink sink) : m_sink(std::move(sink)), m_stream(std::make_unique<Stream>()) {}

CPngStreamWriter::~CPngStreamWriter() = default;

bool CPngStreamWriter::Chunk(const char type[4], const uint8_t* data, size_t size)
{
    uint8_t head[8];
    PutBigEndian(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    // IEND passes a null pointer, for which crc32 returns its start value and would lose the CRC
    // of the type.
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    return m_sink(reinterpret_cast<const char*>(head), sizeof head)
           && (size == 0 || m_sink(reinterpret_cast<const char*>(data), size))
           && m_sink(reinterpret_cast<const char*>(tail), sizeof tail);
}

bool CPngStreamWriter::Begin(uint32_t width, uint32_t height, bool alpha)
{
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return false;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    uint8_t header[13] = {};
    PutBigEndian(header, width);
    PutBigEndian(header + 4, height);
    header[8] = 8;  // bits per channel
    // Truecolour: the module shows no transparency; with alpha for the
    // export formats that keep it.
    header[9] = alpha ? 6 : 2;
    m_pixelBytes = alpha ? 4 : 3;
    // The quickest level: a picture read back to be looked at, perhaps huge.
    if (deflateInit(&m_stream->z, Z_BEST_SPEED) != Z_OK)
        return false;
    m_stream->open = true;
    m_stream->z.next_out = m_stream->out.data();
    m_stream->z.avail_out = static_cast<uInt>(kChunkBytes);
    return m_sink(reinterpret_cast<const char*>(kSignature), sizeof kSignature) && Chunk("IHDR", header, sizeof header);
}

bool CPngStreamWriter::Deflate(const uint8_t* data, size_t size, int flush)
{
    z_stream& z = m_stream->z;
    z.next_in = const_cast<Bytef*>(data);
    // A single call takes at most UINT_MAX bytes.
    for (;;) {
        const size_t step = std::min<size_t>(size, UINT_MAX);
        z.avail_in = static_cast<uInt>(step);
        const bool last = step == size;
        for (;;) {
            const int rc = deflate(&z, last ? flush : Z_NO_FLUSH);
            // Z_BUF_ERROR is no failure: it comes when a full buffer was just sent and no input is
            // left, and the test below then ends the loop.
            if (rc == Z_STREAM_ERROR)
                return false;
            if (z.avail_out == 0) {
                if (!Chunk("IDAT", m_stream->out.data(), kChunkBytes))
                    return false;
                z.next_out = m_stream->out.data();
                z.avail_out = static_cast<uInt>(kChunkBytes);
                continue;
            }
            // When finishing, used-up input is not enough: zlib may still hold output, so the loop
            // goes on to Z_STREAM_END.
            if (z.avail_in == 0 && (flush == Z_NO_FLUSH || !last || rc == Z_STREAM_END))
                break;
        }
        size -= step;
        if (last)
            return true;
    }
}

bool CPngStreamWriter::NextRow()
{
    // Each PNG row starts with a filter type byte; 0 means its bytes are stored unfiltered.
    static const uint8_t kNoFilter = 0;
    return m_stream->open && Deflate(&kNoFilter, 1, Z_NO_FLUSH);
}

bool CPngStreamWriter::Pixels(const uint8_t* rgb, size_t count)
{
    return m_stream->open && Deflate(rgb, count * m_pixelBytes, Z_NO_FLUSH);
}

bool CPngStreamWriter::Finish()
{
    if (!m_stream->open || !Deflate(nullptr, 0, Z_FINISH))
        return false;
    // Deflate sends only full buffers, so a shorter rest can wait here: with avail_out at 162144
    // of 262144, 100000 bytes are sent.
    const size_t pending = kChunkBytes - m_stream->z.avail_out;
    if (pending > 0 && !Chunk("IDAT", m_stream->out.data(), pending))
        return false;
    deflateEnd(&m_stream->z);
    m_stream->open = false;
    return Chunk("IEND", nullptr, 0);
}
