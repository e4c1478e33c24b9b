// SPDX-License-Identifier: MIT
#pragma once
#include "convert/conversion.h"
#include "convert/orientation.h"
#include "convert/row_encoders.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <span>

class CIndexedPicture;
class CPixelRules;

// Encodes one decoded picture, in any QImage format, into the module's bytes
// with `settings`: row by row from the top, each as the rows before it left
// off. With plain settings the formats decoders give are encoded from their
// own scanlines, anything rarer is converted to straight ARGB32 once, when
// the encoder is made. With any option the picture is taken as straight
// ARGB32 and encoded by one CPixelRules, so that encoding it in bands gives
// the bytes of encoding it whole (diffusion carries its error across).
// Rows here are the stored rows of the picture's layout (StoredLayout): in
// Pages layout a row is a page of 8 rows of pixels. An indexed picture gets
// its palette, before its rows, when the encoder is made.
class PictureEncoder {
public:
    PictureEncoder(const QImage& image, const Conversion& settings);
    // The bytes of Oriented(`image`, `turn`). A quarter turn of whole-byte
    // pixels is done a band of rows at a time, as they are encoded, so that
    // no whole turned copy is held; anything else is oriented whole first.
    PictureEncoder(const QImage& image, Orientation turn, const Conversion& settings);
    ~PictureEncoder();
    PictureEncoder(const PictureEncoder&) = delete;
    PictureEncoder& operator=(const PictureEncoder&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint64_t RowBytes() const { return m_rowBytes; }
    int RowsLeft() const { return m_rows - m_nextRow; }
    // The bytes before the first row: an indexed picture's palette, else
    // none.
    std::span<const uint8_t> Palette() const;

    // Encodes the next `rows` rows (at most RowsLeft()) into `out`, which
    // holds that many rows of RowBytes(); returns the rows written.
    int EncodeNext(int rows, uint8_t* out);

private:
    // Pixel row `y` of the picture as encoded.
    const uchar* Row(int y);

    QImage m_image;  // the picture as encoded, or the band of it turned last
    // With a turn done in bands: the picture before it, and which of its
    // rows turned the band holds from.
    QImage m_source;
    Orientation m_turn;
    int m_bandFirst = 0;
    int m_width = 0;
    int m_height = 0;
    RowEncoder m_encode = nullptr;
    PixelCodes m_codes;
    std::unique_ptr<CPixelRules> m_rules;  // only with options
    std::unique_ptr<CIndexedPicture> m_indexed;  // only for the indexed formats
    uint64_t m_rowBytes = 0;
    int m_rows = 0;
    int m_pixelRowsPerRow = 1;
    int m_nextRow = 0;
};
