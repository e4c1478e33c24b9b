// SPDX-License-Identifier: MIT
#include "convert/picture_encoder.h"

#include "convert/indexed_encoding.h"
#include "convert/pixel_encoding.h"
#include "convert/pixel_rules.h"

#include <algorithm>
#include <new>

namespace {

// Turned rows encoded from one band: a multiple of a page's 8 rows, small
// enough to stay in the cache between being turned and being encoded.
constexpr int kBandRows = 32;

}  // namespace

PictureEncoder::PictureEncoder(const QImage& image, const Conversion& settings)
    : PictureEncoder(image, Orientation(), settings)
{
}

PictureEncoder::PictureEncoder(const QImage& image, Orientation turn, const Conversion& settings) : m_image(image)
{
    if (m_image.isNull())
        return;
    // The conversions below go pixel by pixel, so they may come before the
    // turn; an indexed picture's palette is chosen from the turned picture.
    const bool banded = turn.SwapsSides() && !IsIndexed(settings.format) && CanOrientRows(m_image);
    if (!banded && !turn.IsNone()) {
        m_image = Oriented(m_image, turn);
        if (m_image.isNull())
            throw std::bad_alloc();
        turn = Orientation();
    }
    const QSize size = turn.Apply(m_image.size());
    m_width = size.width();
    m_height = size.height();
    const StoredLayout layout =
        StoredLayoutOf(static_cast<uint64_t>(m_width), static_cast<uint64_t>(m_height), settings.format)
            .value_or(StoredLayout());
    m_rowBytes = layout.rowBytes;
    m_rows = static_cast<int>(layout.rows);
    m_pixelRowsPerRow = layout.pixelRowsPerRow;
    if (IsIndexed(settings.format)) {
        m_indexed = std::make_unique<CIndexedPicture>(m_image, settings);
        m_image = QImage();  // the indices are all the rows need
        return;
    }
    // A format without a fast row encoder is packed pixel by pixel by the
    // rules, as with options.
    if (!settings.IsPlain() || !RowEncoderFor(QImage::Format_ARGB32, settings.format)) {
        // A format that keeps alpha reads it, which RGB32 leaves undefined.
        m_image = HasAlpha(settings.format) && m_image.format() == QImage::Format_RGB32
                      ? m_image.convertToFormat(QImage::Format_ARGB32)
                      : AsStraightArgb(m_image);
        m_rules = std::make_unique<CPixelRules>(settings, m_width);
    } else {
        m_encode = RowEncoderFor(m_image.format(), settings.format);
        if (!m_encode) {
            // Premultiplied, one-bit, 16 bits a sample ...: read as straight ARGB.
            m_image = m_image.convertToFormat(QImage::Format_ARGB32);
            m_encode = RowEncoderFor(m_image.format(), settings.format);
        }
        if (m_image.format() == QImage::Format_Indexed8 || m_image.format() == QImage::Format_Grayscale8)
            m_codes = PixelCodesFor(m_image, settings.format);
    }
    if (!turn.IsNone()) {
        m_source = std::move(m_image);
        m_turn = turn;
        m_image = QImage(m_width, std::min(kBandRows, m_height), m_source.format());
        if (m_image.isNull() || m_source.isNull())
            throw std::bad_alloc();
        m_bandFirst = -m_image.height();  // none turned yet
    }
}

PictureEncoder::~PictureEncoder() = default;

std::span<const uint8_t> PictureEncoder::Palette() const
{
    if (!m_indexed || m_rows == 0)
        return {};
    return m_indexed->Palette();
}

const uchar* PictureEncoder::Row(int y)
{
    if (!m_source.isNull() && (y < m_bandFirst || y >= m_bandFirst + m_image.height())) {
        // The last band ends with the picture, turning a few rows again.
        m_bandFirst = std::min(y, m_height - m_image.height());
        OrientRowsInto(m_source, m_turn, m_bandFirst, m_image);
    }
    return m_image.constScanLine(y - m_bandFirst);
}

int PictureEncoder::EncodeNext(int rows, uint8_t* out)
{
    rows = std::clamp(rows, 0, RowsLeft());
    for (int k = 0; k < rows; ++k, ++m_nextRow, out += m_rowBytes) {
        if (m_indexed)
            m_indexed->EncodeRow(m_nextRow, out);
        else if (m_pixelRowsPerRow > 1) {
            // A page: its rows in order into the same bytes.
            const int first = m_nextRow * m_pixelRowsPerRow;
            const int last = std::min(m_height, first + m_pixelRowsPerRow);
            for (int y = first; y < last; ++y)
                m_rules->EncodeRow(reinterpret_cast<const QRgb*>(Row(y)), y, out);
        } else if (m_rules)
            m_rules->EncodeRow(reinterpret_cast<const QRgb*>(Row(m_nextRow)), m_nextRow, out);
        else
            m_encode(Row(m_nextRow), m_width, m_codes, out);
    }
    return rows;
}
