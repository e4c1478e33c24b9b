// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QtEndian>
#include <cstdint>
#include <vector>

// PNG files made byte by byte, for the colour types and bit depths that Qt's
// writer never produces (grey at 1, 2 and 4 bits, 16-bit samples, a tRNS
// key colour).
namespace png_fixtures {

enum ColourType { kGrey = 0, kRgb = 2, kPalette = 3 };

inline uint32_t Crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray BigEndian(uint32_t value, int bytes)
{
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

inline QByteArray Chunk(const char* type, const QByteArray& data)
{
    const QByteArray body = QByteArray(type, 4) + data;
    return BigEndian(static_cast<uint32_t>(data.size()), 4) + body + BigEndian(Crc32(body), 4);
}

inline int Channels(int colourType) { return colourType == kRgb ? 3 : 1; }

// The samples of `width` × `height` pixels, row by row (each pixel's
// channels in file order), packed at `bitDepth` behind a filter byte 0 per
// row.
inline QByteArray PackRows(int width, int height, int bitDepth, int colourType, const std::vector<int>& samples)
{
    const int perRow = width * Channels(colourType);
    QByteArray out;
    auto it = samples.begin();
    for (int y = 0; y < height; ++y) {
        out.append('\0');
        if (bitDepth >= 8) {
            for (int i = 0; i < perRow; ++i)
                out += BigEndian(static_cast<uint32_t>(*it++), bitDepth / 8);
            continue;
        }
        uint32_t acc = 0;
        int bits = 0;
        for (int i = 0; i < perRow; ++i) {
            acc = (acc << bitDepth) | static_cast<uint32_t>(*it++);
            bits += bitDepth;
            if (bits == 8) {
                out.append(static_cast<char>(acc));
                acc = 0;
                bits = 0;
            }
        }
        if (bits > 0)
            out.append(static_cast<char>(acc << (8 - bits)));
    }
    return out;
}

// A whole file: IHDR, the optional PLTE and tRNS chunks, one IDAT, IEND.
inline QByteArray Png(int width, int height, int bitDepth, int colourType, const std::vector<int>& samples,
                      const QByteArray& trns = {}, const QByteArray& plte = {})
{
    const QByteArray header = BigEndian(static_cast<uint32_t>(width), 4) + BigEndian(static_cast<uint32_t>(height), 4)
                              + static_cast<char>(bitDepth) + static_cast<char>(colourType) + QByteArray(3, '\0');
    // qCompress puts the length in front of a plain zlib stream.
    const QByteArray zlib = qCompress(PackRows(width, height, bitDepth, colourType, samples)).mid(4);
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    file += Chunk("IHDR", header);
    if (!plte.isEmpty())
        file += Chunk("PLTE", plte);
    if (!trns.isEmpty())
        file += Chunk("tRNS", trns);
    file += Chunk("IDAT", zlib) + Chunk("IEND", {});
    return file;
}

}  // namespace png_fixtures
