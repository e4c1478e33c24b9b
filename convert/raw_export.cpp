// SPDX-License-Identifier: MIT
#include "convert/raw_export.h"

#include "convert/export_output.h"
#include "convert/ordered_pictures.h"
#include "convert/picture_encoder.h"
#include "convert/pixel_encoding.h"

#include <algorithm>
#include <memory>
#include <new>

// Makes a picture's raw bytes, palette first and then rows, either whole in a string or in bands
// through a reused scratch buffer, and joins many pictures into one output file. WriteRawBinary
// has EncodeRawPicture run while pictures are prepared; one that arrives without bytes but with an
// image goes through CRawPictureWriter instead. Both ways draw their rows in order from a
// PictureEncoder.
bool EncodeRawPicture(const QImage& image, const Conversion& settings, std::string& out)
{
    return EncodeRawPicture(image, Orientation(), settings, out);
}

bool EncodeRawPicture(const QImage& image, Orientation turn, const Conversion& settings, std::string& out)
{
    if (image.isNull())
        return false;
    const QSize stored = turn.Apply(image.size());
    const uint64_t size =
        ConvertedSize(static_cast<uint64_t>(stored.width()), static_cast<uint64_t>(stored.height()), settings.format);
    // A picture of exactly 10485760 bytes is still made here; one byte more leaves it to the band
    // writer.
    if (size > kRawScratchBytes)
        return false;
    out.resize(size);
    PictureEncoder encoder(image, turn, settings);
    const std::span<const uint8_t> palette = encoder.Palette();
    auto* bytes = reinterpret_cast<uint8_t*>(out.data());
    std::copy(palette.begin(), palette.end(), bytes);
    // The rows fill what the palette leaves of the buffer, so the size computed above must cover
    // both.
    encoder.EncodeNext(encoder.RowsLeft(), bytes + palette.size());
    return true;
}

CRawPictureWriter::Outcome CRawPictureWriter::Write(const QImage& image, const Conversion& settings, const Sink& sink)
{
    if (image.isNull())
        return Outcome::Done;
    PictureEncoder encoder(image, settings);
    // An indexed picture's palette comes before its rows.
    if (const std::span<const uint8_t> palette = encoder.Palette();
        !palette.empty() && !sink(reinterpret_cast<const char*>(palette.data()), palette.size()))
        return Outcome::SinkFailed;
    const uint64_t rowBytes = encoder.RowBytes();
    // At least one whole row must fit, even one longer than the usual scratch size.
    const uint64_t needed = std::max(kRawScratchBytes, rowBytes);
    if (m_scratchSize < needed) {
        // The nothrow form turns a failed allocation into NoMemory, and the size drops to 0 so
        // that the next picture tries again. A palette may already have reached the sink by then.
        m_scratch.reset(new (std::nothrow) uint8_t[needed]);
        m_scratchSize = m_scratch ? needed : 0;
        if (!m_scratch)
            return Outcome::NoMemory;
    }
    // A buffer grown for an earlier picture is used in full. With 10485760 bytes and rows of 2000
    // a band has 5242 rows; if the first picture has rows of 12000000 bytes, the buffer takes that
    // size and the band is 1 row.
    const int bandRows = static_cast<int>(std::max<uint64_t>(1, m_scratchSize / rowBytes));
    while (encoder.RowsLeft() > 0) {
        const int rows = encoder.EncodeNext(bandRows, m_scratch.get());
        if (!sink(reinterpret_cast<const char*>(m_scratch.get()), rowBytes * static_cast<uint64_t>(rows)))
            return Outcome::SinkFailed;
    }
    return Outcome::Done;
}

ExportResult WriteRawBinary(const QStringList& paths, const Conversion& settings, const QString& outputPath,
                            const ExportProgress& progress)
{
    CExportOutput out(paths, outputPath);
    if (std::optional<ExportResult> failed = out.Open(CExportOutput::Kind::Bytes))
        return *failed;
    CAtomicFile& file = out.File();

    // Pictures up to the scratch size are encoded on the helper threads; the
    // image stays for the next picture to be decoded into. A quarter turn is
    // encoded from the picture as decoded, with no turned copy of it.
    const auto prepare = [settings](PreparedPicture& p) {
        // The bytes are already turned, so the turn is cleared. When encoding is refused it stays
        // set; the band writer takes no turn, so the image must reach it turned.
        if (EncodeRawPicture(p.image, p.turn, settings, p.bytes))
            p.turn = Orientation();
    };
    // With options a picture is also held as straight ARGB while encoded.
    const uint64_t decoded = settings.IsPlain() ? 4 : 8;
    OrderedPictures pictures(paths, prepare, decoded + HeldBytesPerPixel(settings.format), settings.options);
    pictures.LeaveTurnsToPreparer();
    CRawPictureWriter writer;
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        // A failure ends the whole export, while an empty size marks an unreadable picture that is
        // noted and passed over.
        if (picture.failure != ExportFailure::None)
            return out.Failed(picture.failure, picture.error);
        if (picture.size.isEmpty())
            out.Result().unreadable.push_back(picture.index);
        if (!picture.bytes.empty()) {
            if (!file.Write(picture.bytes.data(), static_cast<qint64>(picture.bytes.size())))
                return out.FileFailed();
        } else if (!picture.image.isNull()) {
            const CRawPictureWriter::Outcome written =
                writer.Write(picture.image, settings, [&file](const char* data, uint64_t size) {
                    return file.Write(data, static_cast<qint64>(size));
                });
            if (written == CRawPictureWriter::Outcome::NoMemory)
                return out.Failed(ExportFailure::Memory, ConversionBufferError());
            if (written == CRawPictureWriter::Outcome::SinkFailed)
                return out.FileFailed();
        }
        // The picture's memory goes back to the next call of Next.
        if (progress)
            progress(picture.index + 1, pictures.Count());
    }
    return out.Commit();
}
