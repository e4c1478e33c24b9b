// SPDX-License-Identifier: MIT
#pragma once
// WAV files made byte by byte for the tests.
#include <QByteArray>
#include <cstdint>
#include <optional>
#include <vector>

namespace wavfix {

inline QByteArray Le16(uint16_t v)
{
    const char b[2] = {char(v & 0xFF), char(v >> 8)};
    return QByteArray(b, 2);
}
inline QByteArray Le32(uint32_t v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
    return QByteArray(b, 4);
}

// Bytes that differ from one offset to the next and from one seed to another.
inline QByteArray Samples(int count, int seed = 1)
{
    QByteArray out(count, '\0');
    for (int i = 0; i < count; ++i)
        out[i] = char((i * 7 + seed * 31 + (i >> 8)) & 0xFF);
    return out;
}

struct Chunk {
    Chunk(QByteArray i, QByteArray b, std::optional<uint32_t> stated = {}, bool p = true)
        : id(std::move(i)), body(std::move(b)), statedLength(stated), pad(p)
    {
    }
    QByteArray id;
    QByteArray body;
    std::optional<uint32_t> statedLength;  // when the header should lie
    bool pad;                               // add the pad byte after an odd body
};

// The 16 bytes of a PCM format, then `extra` (cbSize and what follows).
inline QByteArray Format(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1, QByteArray extra = {})
{
    const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * block) + Le16(block) + Le16(bits) + extra;
}

// The 24 bytes after the 16 of an extensible format: cbSize 22, valid bits,
// channel mask, subformat GUID whose first two bytes are `subformat`.
inline QByteArray ExtensibleTail(uint16_t bits, uint16_t subformat)
{
    static const char guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, char(0x80),
                                      0x00, 0x00, char(0xAA), 0x00, 0x38, char(0x9B), 0x71};
    return Le16(22) + Le16(bits) + Le32(3) + Le16(subformat) + QByteArray(guidTail, 14);
}

inline QByteArray Riff(const std::vector<Chunk>& chunks, std::optional<uint32_t> riffSize = {},
                       QByteArray form = "WAVE")
{
    QByteArray body = form;
    for (const Chunk& c : chunks) {
        body += c.id + Le32(c.statedLength.value_or(static_cast<uint32_t>(c.body.size()))) + c.body;
        if (c.pad && (c.body.size() & 1))
            body += '\0';
    }
    return "RIFF" + Le32(riffSize.value_or(static_cast<uint32_t>(body.size()))) + body;
}

inline QByteArray Canonical(uint16_t channels, uint32_t rate, uint16_t bits, const QByteArray& samples)
{
    return Riff({{"fmt ", Format(channels, rate, bits)}, {"data", samples}});
}

}  // namespace wavfix
