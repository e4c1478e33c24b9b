// SPDX-License-Identifier: MIT
#include "convert/picture_unpack.h"

#include "platform/atomic_file.h"
#include "convert/module_view.h"
#include "convert/picture_index.h"
#include "convert/picture_decoding.h"
#include "convert/pixel_encoding.h"
#include "convert/png_stream_writer.h"

#include <algorithm>
#include <vector>

namespace {

// Encoded pixels read and expanded at once.
constexpr uint64_t kBandPixels = 1 << 18;

// Reads exactly `size` bytes; false at the end of the file or on an error.
bool ReadFully(QIODevice& file, char* data, qint64 size)
{
    // A read may return fewer bytes than asked for, so the rest is asked for again. Stopping at 0
    // as well as at -1 keeps the end of the file from looping forever.
    while (size > 0) {
        const qint64 n = file.read(data, size);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

UnpackOutcome UnpackModulePicture(QIODevice& file, uint64_t at, uint32_t width, uint32_t height, PixelFormat depth,
                                  ByteOrder order, const QString& pngPath, QString& error)
{
    const std::optional<StoredLayout> layout = StoredLayoutOf(width, height, depth);
    if (!layout) {
        const int bits = BitsPerPixel(depth);
        error = QStringLiteral("%1 x %2 pixels of %3 are more bytes than 64 bits can count")
                    .arg(QString::number(width), QString::number(height),
                         bits % 8 == 0 ? QStringLiteral("%1 bytes").arg(bits / 8) : QStringLiteral("%1 bits").arg(bits));
        return UnpackOutcome::Failed;
    }
    // StoredLayoutOf has already checked that this sum fits 64 bits.
    const uint64_t bytes = layout->paletteBytes + layout->PixelBytes();
    const uint64_t fileSize = static_cast<uint64_t>(file.size());
    // Compared by subtraction because `at + bytes` could wrap, and `at` is tested first so that
    // the subtraction cannot. In a file of 100 bytes, 40 bytes at 60 pass and 41 do not.
    if (at > fileSize || bytes > fileSize - at) {
        error = QStringLiteral("its %1 bytes at %2 reach past the end of the file (%3 bytes)")
                    .arg(QString::number(bytes), IndexAddress(at), QString::number(fileSize));
        return UnpackOutcome::Failed;
    }
    // Tested after the range, so an empty picture whose address lies past the end of the file is a
    // failure, not Empty.
    if (bytes == 0)
        return UnpackOutcome::Empty;
    if (width > CPngStreamWriter::kMaxSide || height > CPngStreamWriter::kMaxSide) {
        error = QStringLiteral("%1 x %2 pixels are more than a PNG file can hold (%3 a side)")
                    .arg(QString::number(width), QString::number(height), QString::number(CPngStreamWriter::kMaxSide));
        return UnpackOutcome::Failed;
    }
    // Outside page layouts this is the only seek: the palette and then the rows are read one after
    // another from here.
    if (!file.seek(static_cast<qint64>(at))) {
        error = file.errorString();
        return UnpackOutcome::Failed;
    }
    // Stays all zero for a format without a palette. An 8-bit index needs all 256 entries, read as
    // 1024 bytes.
    QRgb palette[256] = {};
    if (layout->paletteBytes) {
        std::vector<char> entries(layout->paletteBytes);
        if (!ReadFully(file, entries.data(), static_cast<qint64>(entries.size()))) {
            error = file.errorString();
            return UnpackOutcome::Failed;
        }
        DecodePalette(reinterpret_cast<const uint8_t*>(entries.data()), depth, palette);
    }

    CAtomicFile png;
    if (!png.Open(pngPath, CAtomicFile::Target::CreateOrReplace, CAtomicFile::Links::ReplaceName)) {
        error = QStringLiteral("cannot write %1: %2").arg(pngPath, png.Error());
        return UnpackOutcome::Failed;
    }
    // The callback holds a reference to `png`, which is declared first and so outlives the writer.
    CPngStreamWriter writer([&png](const char* data, size_t size) { return png.Write(data, static_cast<qint64>(size)); });
    const auto writeFailed = [&] {
        error = QStringLiteral("cannot write %1: %2").arg(pngPath, png.Error());
        return UnpackOutcome::Failed;
    };
    const bool alpha = HasAlpha(depth);
    if (!writer.Begin(width, height, alpha))
        return writeFailed();

    // Bands of whole bytes: a multiple of 8 pixels but at the row's end, which
    // takes its padding bits along. A page is read again for each of its
    // rows (one bit of each of its bytes), so that memory stays a band's.
    const bool pages = layout->pixelRowsPerRow > 1;
    // No wider than the row, so a small picture gets small buffers, which are reused for each row.
    // A row of 1,000,000 pixels is read as three bands of 262,144 and one of 213,568.
    const uint64_t band = std::min<uint64_t>(width, kBandPixels);
    std::vector<char> encoded(SpanBytes(band, depth));
    std::vector<QRgb> argb(band);
    const size_t channels = alpha ? 4 : 3;
    std::vector<uint8_t> rgb(band * channels);
    const uint64_t pixelsAt = at + layout->paletteBytes;
    for (uint32_t y = 0; y < height; ++y) {
        if (!writer.NextRow())
            return writeFailed();
        // A page byte holds eight pixels of one column, one above the other: row 13 is bit row 5
        // of page 1.
        const int pageRow = pages ? static_cast<int>(y % 8) : 0;
        for (uint64_t x = 0; x < width;) {
            const uint64_t count = std::min<uint64_t>(band, width - x);
            const uint64_t span = SpanBytes(count, depth);
            // The row before left the file position past this page's bytes, hence the seek. One
            // byte stands for one column, so `x` is added as it is: row 13 of a picture 128 wide
            // starts 128 bytes into the pixels.
            if ((pages && !file.seek(static_cast<qint64>(pixelsAt + (y / 8) * layout->rowBytes + x)))
                || !ReadFully(file, encoded.data(), static_cast<qint64>(span))) {
                error = file.errorString();
                return UnpackOutcome::Failed;
            }
            DecodePixels(reinterpret_cast<const uint8_t*>(encoded.data()), count, depth, order, palette, pageRow,
                         argb.data());
            uint8_t* out = rgb.data();
            for (uint64_t i = 0; i < count; ++i, out += channels) {
                const QRgb pixel = argb[i];
                // QRgb is 0xAARRGGBB in one integer, while PNG wants the bytes in the order R, G,
                // B, A: 0x80FF4020 becomes FF 40 20 80, or FF 40 20 without alpha.
                out[0] = static_cast<uint8_t>(pixel >> 16);
                out[1] = static_cast<uint8_t>(pixel >> 8);
                out[2] = static_cast<uint8_t>(pixel);
                if (alpha)
                    out[3] = static_cast<uint8_t>(pixel >> 24);
            }
            if (!writer.Pixels(rgb.data(), count))
                return writeFailed();
            x += count;
        }
    }
    // Finish has to come first, since the end of the PNG stream still goes through png.Write.
    if (!writer.Finish() || !png.Commit())
        return writeFailed();
    return UnpackOutcome::Written;
}
