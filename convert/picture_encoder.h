#pragma once
#include "convert/color_depth.h"
#include "convert/row_encoders.h"

#include <QImage>
#include <cstdint>

// Encodes one decoded picture, in any QImage format, into the module's bytes
// at `depth`: row by row from the top, each as the rows before it left off.
// The formats decoders give are encoded from their own scanlines; anything
// rarer is converted to straight ARGB32 once, when the encoder is made.
class PictureEncoder {
public:
    PictureEncoder(const QImage& image, ColorDepth depth);

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    uint64_t RowBytes() const { return m_rowBytes; }
    int RowsLeft() const { return m_image.height() - m_nextRow; }

    // Encodes the next `rows` rows (at most RowsLeft()) into `out`, which
    // holds that many rows of RowBytes(); returns the rows written.
    int EncodeNext(int rows, uint8_t* out);

private:
    QImage m_image;
    RowEncoder m_encode = nullptr;
    PixelCodes m_codes;
    uint64_t m_rowBytes = 0;
    int m_nextRow = 0;
};
