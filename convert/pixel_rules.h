#pragma once
#include "convert/conversion_settings.h"
#include "convert/pixel_encoding.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

// The levels one channel of the module shows: its `bits` bits expanded to 8
// by bit replication (5 bits: k << 3 | k >> 2; 6 bits: k << 2 | k >> 4).
struct ChannelLevels {
    explicit ChannelLevels(int bits);

    int bits;
    std::array<uint8_t, 64> level{};     // level[k] for k < 1 << bits, rising
    std::array<uint8_t, 256> below{};    // the largest k with level[k] <= c
    std::array<uint8_t, 256> nearest{};  // the k of the level nearest c; the lower one on a tie
};

// One picture's pixels encoded with every option of the conversion, row by
// row from the top:
//  - background: each channel composited first, c' = (c * a + bg * (255 - a)
//    + 127) / 255 in integers; then alpha is ignored. Without one the stored
//    colour is used as it is.
//  - 24 bits: R, G, B as they are (dithering does not apply).
//  - 16 bits without dithering: the top bits of each channel, as the plain
//    conversion cuts them.
//  - ordered: with lo <= c <= hi the neighbouring levels of a channel, hi
//    where 128 (c - lo) > (2 B + 1) (hi - lo), B the 8 x 8 Bayer matrix entry
//    at row y mod 8, column x mod 8; else lo. A value on a level keeps it.
//  - diffusion: Floyd-Steinberg, serpentine (even rows left to right, odd
//    rows right to left), each channel on its own. Errors are kept in 1/16
//    units: a pixel's value is v = c + floor((e + 8) / 16) with e the error
//    it has received; it takes the level nearest v (the lower of two equally
//    near; below 0 or above 255 the end level) and passes d = v - level on,
//    also when v lies beyond the ends: 7 d to the next pixel of its row, 3 d,
//    5 d and 1 d to the pixels behind, below and ahead of it in the next row
//    (in the row's direction). Error that would leave the picture is dropped.
//  - byte order Big (16 bits only): the two bytes of each pixel swapped.
// Plain integers throughout: the same rows give the same bytes on every run.
class CPixelRules {
public:
    CPixelRules(const ConversionSettings& settings, int width);

    // Encodes row `y` of `width` straight-ARGB pixels (0xAARRGGBB) into `out`
    // (width × bytes per pixel). Rows must come in order: diffusion carries
    // error from each row into the next. Row 0 starts afresh, so one object
    // may encode several pictures of the same width, one after another.
    void EncodeRow(const QRgb* row, int y, uint8_t* out);

private:
    // The composited colour of a pixel, as 0xRRGGBB.
    QRgb Composited(QRgb argb) const;
    void Store(int r5, int g6, int b5, uint8_t* out) const;
    void EncodeRow888(const QRgb* row, uint8_t* out) const;
    void EncodeRowCut(const QRgb* row, uint8_t* out) const;
    void EncodeRowOrdered(const QRgb* row, int y, uint8_t* out) const;
    void EncodeRowDiffused(const QRgb* row, int y, uint8_t* out);

    ConversionSettings m_settings;
    int m_width;
    ChannelLevels m_five{5};
    ChannelLevels m_six{6};
    // Diffusion: the error received by each pixel of this row and the next,
    // three channels per pixel, with one spare pixel at either end.
    std::vector<int32_t> m_error;
    std::vector<int32_t> m_nextError;
};

// Encodes a decoded picture with `settings` into `buffer` (at least
// ConvertedSize bytes), taking it as straight ARGB first (AsStraightArgb).
// With plain settings the bytes are EncodeImage's.
EncodedPicture EncodeWithRules(const QImage& image, const ConversionSettings& settings, uint8_t* buffer);
