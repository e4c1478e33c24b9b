// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// The levels one channel of a pixel format shows: its `bits` bits (1 to 8)
// expanded to 8 by bit replication (5 bits: k << 3 | k >> 2; 6 bits:
// k << 2 | k >> 4; 8 bits: k).
struct ChannelLevels {
    explicit ChannelLevels(int bits);

    int bits;
    std::array<uint8_t, 256> level{};    // level[k] for k < 1 << bits, rising
    std::array<uint8_t, 256> below{};    // the largest k with level[k] <= c
    std::array<uint8_t, 256> nearest{};  // the k of the level nearest c; the lower one on a tie
    // ceil(128 (c - lo) / (hi - lo)) for lo = level[below[c]] < c < hi, else 0:
    // for a whole number m, 128 (c - lo) > m (hi - lo) exactly when m < it.
    std::array<uint8_t, 256> upFrom{};
};

// Diffusion's view of a channel's levels, for every value v a pixel can
// reach: v = c + floor((e + 8) / 16) with |e| <= 16 · d, d the largest
// difference passed on: half the widest step between levels, rounded down
// (beyond the ends the overshoot is itself at most that). With 5 or 6 bits
// d is 4 and v lies in [-4, 259]; with the 1 bit of mono (levels 0 and 255)
// d is 127 and v lies in [-127, 382]. The tables cover the widest.
struct DiffusionLevels {
    explicit DiffusionLevels(const ChannelLevels& levels);

    static constexpr int kMargin = 128;
    // Indexed by v + kMargin: the k of the nearest level (the end level
    // beyond the ends), v minus that level, and 7 times that.
    std::array<uint8_t, 256 + 2 * kMargin> nearest{};
    std::array<int8_t, 256 + 2 * kMargin> difference{};
    std::array<int16_t, 256 + 2 * kMargin> sevenDifferences{};
};

// `width` straight-ARGB pixels composited onto `background` (0xRRGGBB) into
// `out`, opaque: each channel c' = (c * a + bg * (255 - a) + 127) / 255.
void CompositeRow(const QRgb* row, int width, uint32_t background, QRgb* out);

// One picture's pixels encoded with every option of the conversion, row by
// row from the top:
//  - background: each channel composited first, c' = (c * a + bg * (255 - a)
//    + 127) / 255 in integers; the pixel is opaque afterwards. Without one the
//    stored colour and alpha are used as they are.
//  - alpha, in the formats that keep it, is cut to its top bits, never
//    dithered.
//  - 24 bits: R, G, B as they are (dithering does not apply).
//  - 16 bits without dithering: the top bits of each channel, as the plain
//    conversion cuts them.
//  - ordered: with lo <= c <= hi the neighbouring levels of a channel, hi
//    where 128 (c - lo) > (2 B + 1) (hi - lo), B the entry of the standard
//    8 x 8 ordered-dither matrix (0 to 63) at row y mod 8, column x mod 8;
//    else lo. A value on a level keeps it.
//  - diffusion: error diffusion, serpentine (even rows left to right, odd
//    rows right to left), each channel on its own. Errors are kept in 1/16
//    units: a pixel's value is v = c + floor((e + 8) / 16) with e the error
//    it has received; it takes the level nearest v (the lower of two equally
//    near; below 0 or above 255 the end level) and passes d = v - level on,
//    also when v lies beyond the ends: 7 d to the next pixel of its row, 3 d,
//    5 d and 1 d to the pixels behind, below and ahead of it in the next row
//    (in the row's direction). Error that would leave the picture is dropped.
//  - byte order Big: each pixel's word (2 or 4 bytes, the format's
//    wordBytes) turned round; formats without words unchanged.
//  - mono and mono-pages: one channel, the grey of l8, with the levels 0
//    and 255 (on from 128 without dithering), dithered as any channel.
//    Mono rows are packed most significant bit first; a mono-pages row sets
//    bit y mod 8 of each column's byte of its page.
// The indexed formats are not encoded here (see indexed_encoding.h).
// Plain integers throughout: the same rows give the same bytes on every run.
class CPixelRules {
public:
    CPixelRules(const Conversion& settings, int width);

    // Encodes row `y` of `width` straight-ARGB pixels (0xAARRGGBB) into `out`
    // (one stored row, see StoredLayout). Rows must come in order: diffusion
    // carries error from each row into the next. Row 0 starts afresh, so one
    // object may encode several pictures of the same width, one after
    // another. In Pages layout `out` is the page of the row, which its first
    // row (y mod 8 = 0) clears and the next seven complete.
    void EncodeRow(const QRgb* row, int y, uint8_t* out);

private:
    // The row's pixels composited onto the background (in m_composited), or
    // the row itself without one.
    const QRgb* Composited(const QRgb* row);
    // No dithering: each channel's top bits (all of them at 24 bits).
    void EncodeRowCut(const QRgb* row, uint8_t* out) const;
    // `store` puts each pixel's levels into the row's bytes.
    template <typename Store>
    void EncodeRowOrdered(const QRgb* row, int y, uint8_t* out, const Store& store) const;
    template <typename Store>
    void EncodeRowDiffused(const QRgb* row, int y, uint8_t* out, const Store& store);
    // Mono: the row's grey levels (0 or 1) into m_grey, then into bits.
    void EncodeGreyRow(const QRgb* row, int y, uint8_t* out);

    Conversion m_settings;
    int m_width;
    // The levels of the format's channels, from its table row.
    ChannelLevels m_red;
    ChannelLevels m_green;
    ChannelLevels m_blue;
    std::vector<QRgb> m_composited;
    struct ChannelDiffusion {
        DiffusionLevels red, green, blue;
    };
    std::unique_ptr<const ChannelDiffusion> m_diffusion;
    // Diffusion: the error each pixel of the row has received from the row
    // above, three channels per pixel, with one spare pixel at either end.
    // The row overwrites it behind itself with what the next row receives.
    std::vector<int32_t> m_error;
    std::vector<uint8_t> m_grey;  // mono: the row's levels
};
