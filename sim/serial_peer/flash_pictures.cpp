// SPDX-License-Identifier: MIT
#include "sim/serial_peer/flash_pictures.h"

#include <QFile>
#include <QRegularExpression>

// Recovers pictures from a flash image in three steps that share a FlashPictureIndex. The index
// file is parsed first, giving the base address and each picture's size and offset. The distance
// between neighbouring offsets then tells how many bytes a pixel takes, and with that number a
// single picture can be read and turned into an RGB image. Reading and decoding report failures
// through the error string.
bool ReadFlashPictureIndex(const QString& path, FlashPictureIndex& index, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    // The attributes around the file name are plain ASCII, so the GBK bytes
    // can be matched as Latin-1 without decoding them.
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression images(QStringLiteral("<Images BaseAddress=\"0[Xx]([0-9A-Fa-f]+)\">"));
    static const QRegularExpression image(QStringLiteral(
        "<Image ID=\"(\\d+)\" RelativePath=\".*\" Width=\"(\\d+)\" Height=\"(\\d+)\" OffsetAddress=\"0[Xx]([0-9A-Fa-f]+)\"/>"));
    const QRegularExpressionMatch head = images.match(text);
    if (!head.hasMatch()) {
        error = QStringLiteral("not a picture index file");
        return false;
    }
    // Cleared only once the header has matched, so a failed read leaves the caller's index alone
    // and a repeated read does not pile up pictures.
    index = {};
    index.baseAddress = head.captured(1).toULongLong(nullptr, 16);
    // Matching line by line keeps the greedy path pattern from running across several Image
    // elements.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = image.match(line);
        if (m.hasMatch())
            index.pictures.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                      m.captured(4).toULongLong(nullptr, 16)});
    }
    return true;
}

int InferBytesPerPixel(const FlashPictureIndex& index)
{
    for (size_t i = 0; i + 1 < index.pictures.size(); ++i) {
        const FlashPicture& p = index.pictures[i];
        // Widened before multiplying, so large sizes do not overflow int. Zero must be skipped:
        // two equal offsets would otherwise match 0 * 2 and claim two bytes.
        const quint64 pixels = quint64(p.width) * p.height;
        if (pixels == 0)
            continue;
        // A 100 x 50 picture has 5000 pixels: a distance of 10000 means 2 bytes, 15000 means 3.
        // Any other distance, including the huge value an unsigned wrap gives when offsets
        // descend, leaves the decision to the next pair.
        const quint64 bytes = index.pictures[i + 1].offset - p.offset;
        if (bytes == pixels * 2)
            return 2;
        if (bytes == pixels * 3)
            return 3;
    }
    return 0;
}

QImage DecodeFlashPicture(const QString& flashPath, const FlashPictureIndex& index, int id, int bytesPerPixel,
                          QString& error)
{
    // The loop runs to the end, so with duplicate ids the last entry wins.
    const FlashPicture* pic = nullptr;
    for (const FlashPicture& p : index.pictures)
        if (p.id == id)
            pic = &p;
    if (!pic) {
        error = QStringLiteral("picture %1 is not in the index").arg(id);
        return {};
    }
    if (pic->width <= 0 || pic->height <= 0) {
        error = QStringLiteral("picture %1 has no pixels").arg(id);
        return {};
    }
    QFile f(flashPath);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return {};
    }
    const qint64 length = qint64(pic->width) * pic->height * bytesPerPixel;
    QByteArray bytes;
    if (f.seek(qint64(index.baseAddress + pic->offset)))
        bytes = f.read(length);
    // A failed seek leaves the array empty and an early end of file makes it short; both end here,
    // before the pixel loop relies on the full length.
    if (bytes.size() != length) {
        error = QStringLiteral("picture %1 lies beyond the flash image").arg(id);
        return {};
    }
    QImage img(pic->width, pic->height, QImage::Format_RGB32);
    const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
    for (int y = 0; y < pic->height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < pic->width; ++x, b += bytesPerPixel) {
            if (bytesPerPixel == 3) {
                row[x] = qRgb(b[0], b[1], b[2]);
            } else {
                // Low byte first: 00 F8 becomes 0xF800, which is red 31, green 0, blue 0.
                const unsigned v = b[0] | (b[1] << 8);
                const unsigned r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, bl = v & 0x1F;
                // The top bits are repeated in the freed low bits so that full scale reaches 255:
                // red 31 gives 248 | 7 = 255, where the shift alone would stop at 248.
                row[x] = qRgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (bl << 3) | (bl >> 2));
            }
        }
    }
    return img;
}
