// SPDX-License-Identifier: MIT
#include "convert/picture_encoder.h"

#include "convert/pixel_encoding.h"
#include "convert/pixel_rules.h"

#include <algorithm>

PictureEncoder::PictureEncoder(const QImage& image, const Conversion& settings) : m_image(image)
{
    if (m_image.isNull())
        return;
    m_rowBytes = static_cast<uint64_t>(m_image.width()) * static_cast<uint64_t>(BytesPerPixel(settings.format));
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

int PictureEncoder::EncodeNext(int rows, uint8_t* out)
{
    rows = std::clamp(rows, 0, RowsLeft());
    for (int k = 0; k < rows; ++k, ++m_nextRow, out += m_rowBytes) {
        if (m_rules)
            m_rules->EncodeRow(reinterpret_cast<const QRgb*>(m_image.constScanLine(m_nextRow)), m_nextRow, out);
        else
            m_encode(m_image.constScanLine(m_nextRow), m_image.width(), m_codes, out);
    }
    return rows;
}
