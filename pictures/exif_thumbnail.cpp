// SPDX-License-Identifier: MIT
#include "pictures/exif_thumbnail.h"

#include <QFile>
#include <optional>

namespace {

// Where the EXIF block is looked for: among the segments before the picture
// data, within this many bytes of the start.
constexpr qint64 kHeadBytes = 128 * 1024;

// Reads of the TIFF structure inside the EXIF block, in its byte order;
// nullopt past its end.
class TiffReader {
public:
    explicit TiffReader(QByteArrayView tiff) : m_tiff(tiff), m_little(tiff.startsWith("II")) {}
    bool IsTiff() const { return m_tiff.size() >= 8 && (m_tiff.startsWith("II*\0") || m_tiff.startsWith("MM\0*")); }
    std::optional<quint32> U16(qint64 at) const { return Read(at, 2); }
    std::optional<quint32> U32(qint64 at) const { return Read(at, 4); }
    QByteArrayView Bytes(qint64 at, qint64 size) const
    {
        return at < 0 || size <= 0 || at + size > m_tiff.size() ? QByteArrayView() : m_tiff.sliced(at, size);
    }

private:
    std::optional<quint32> Read(qint64 at, int size) const
    {
        if (at < 0 || at + size > m_tiff.size())
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < size; ++i) {
            const auto byte = static_cast<unsigned char>(m_tiff[at + (m_little ? size - 1 - i : i)]);
            value = value << 8 | byte;
        }
        return value;
    }

    QByteArrayView m_tiff;
    bool m_little;
};

// The embedded JPEG's bytes from the second directory's offset and length tags.
QByteArrayView EmbeddedJpeg(const TiffReader& tiff)
{
    if (!tiff.IsTiff())
        return {};
    const std::optional<quint32> first = tiff.U32(4);
    const std::optional<quint32> firstCount = first ? tiff.U16(*first) : std::nullopt;
    if (!firstCount)
        return {};
    const std::optional<quint32> second = tiff.U32(qint64(*first) + 2 + 12 * qint64(*firstCount));
    const std::optional<quint32> count = second && *second ? tiff.U16(*second) : std::nullopt;
    if (!count)
        return {};
    std::optional<quint32> offset, length;
    for (quint32 i = 0; i < *count; ++i) {
        const qint64 entry = qint64(*second) + 2 + 12 * qint64(i);
        const std::optional<quint32> tag = tiff.U16(entry);
        if (!tag)
            return {};
        if (*tag == 0x0201)
            offset = tiff.U32(entry + 8);
        else if (*tag == 0x0202)
            length = tiff.U32(entry + 8);
    }
    return offset && length ? tiff.Bytes(*offset, *length) : QByteArrayView();
}

}  // namespace

QImage ExifThumbnailOf(const QByteArray& head)
{
    if (!head.startsWith("\xFF\xD8"))
        return {};
    // Marker segments up to the start of the picture data.
    for (qint64 at = 2; at + 4 <= head.size();) {
        const auto marker = static_cast<unsigned char>(head[at + 1]);
        if (static_cast<unsigned char>(head[at]) != 0xFF || marker == 0xDA || marker == 0xD9)
            return {};
        const qint64 length = qint64(static_cast<unsigned char>(head[at + 2])) << 8 | static_cast<unsigned char>(head[at + 3]);
        if (length < 2)
            return {};
        const QByteArrayView body = QByteArrayView(head).sliced(at + 4, std::min(length - 2, head.size() - at - 4));
        if (marker == 0xE1 && body.startsWith(QByteArrayView("Exif\0\0", 6))) {
            const QByteArrayView jpeg = EmbeddedJpeg(TiffReader(body.sliced(6)));
            if (!jpeg.isEmpty())
                return QImage::fromData(jpeg, "JPEG");
            return {};
        }
        at += 2 + length;
    }
    return {};
}

QImage ReadExifThumbnail(const QString& path)
{
    // Segment by segment, reading the EXIF block only: most JPEG files have
    // none, and then this costs a few small reads.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.read(2) != "\xFF\xD8")
        return {};
    QByteArray head("\xFF\xD8");
    while (file.pos() < kHeadBytes) {
        const QByteArray marker = file.read(4);
        if (marker.size() < 4 || static_cast<unsigned char>(marker[0]) != 0xFF)
            return {};
        const auto kind = static_cast<unsigned char>(marker[1]);
        const qint64 length = qint64(static_cast<unsigned char>(marker[2])) << 8 | static_cast<unsigned char>(marker[3]);
        if (kind == 0xDA || kind == 0xD9 || length < 2)
            return {};
        if (kind == 0xE1) {
            // APP1 holds XMP too; the EXIF block is the one that says so.
            const QByteArray body = file.read(length - 2);
            if (body.startsWith(QByteArrayView("Exif\0\0", 6)))
                return ExifThumbnailOf(head + marker + body);
        } else if (!file.seek(file.pos() + length - 2)) {
            return {};
        }
    }
    return {};
}
