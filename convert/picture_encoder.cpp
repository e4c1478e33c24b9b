// SPDX-License-Identifier: MIT
#include "convert/picture_encoder.h"

#include "convert/indexed_encoding.h"
#include "convert/pixel_encoding.h"
#include "convert/pixel_rules.h"

#include <algorithm>

PictureEncoder::PictureEncoder(const QImage& image, const Conversion& settings) : m_image(image)
{
    if (m_image.isNull())
        return;
    const StoredLayout layout = StoredLayoutOf(static_cast<uint64_t>(m_image.width()),
                                               static_cast<uint64_t>(m_image.height()), settings.format)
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
        m_rules = std::make_unique<CPixelRules>(settings, m_image.width());
        return;
    }
    m_encode = RowEncoderFor(m_image.format(), settings.format);
    if (!m_encode) {
        // Premultiplied, one-bit, 16 bits a sample ...: read as straight ARGB.
        m_image = m_image.convertToFormat(QImage::Format_ARGB32);
        m_encode = RowEncoderFor(m_image.format(), settings.format);
    }
    if (m_image.format() == QImage::Format_Indexed8 || m_image.format() == QImage::Format_Grayscale8)
        m_codes = PixelCodesFor(m_image, settings.format);
}

PictureEncoder::~PictureEncoder() = default;

std::span<const uint8_t> PictureEncoder::Palette() const
{
    if (!m_indexed || m_rows == 0)
        return {};
    return m_indexed->Palette();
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
            const int last = std::min(m_image.height(), first + m_pixelRowsPerRow);
            for (int y = first; y < last; ++y)
                m_rules->EncodeRow(reinterpret_cast<const QRgb*>(m_image.constScanLine(y)), y, out);
        } else if (m_rules)
            m_rules->EncodeRow(reinterpret_cast<const QRgb*>(m_image.constScanLine(m_nextRow)), m_nextRow, out);
        else
            m_encode(m_image.constScanLine(m_nextRow), m_image.width(), m_codes, out);
    }
    return rows;
}
