// SPDX-License-Identifier: MIT
#include "convert/raw_export.h"

#include "convert/export_output.h"
#include "convert/ordered_pictures.h"
#include "convert/picture_encoder.h"
#include "convert/pixel_encoding.h"

#include <algorithm>
#include <memory>
#include <new>

ExportResult WriteRawBinary(const QStringList& paths, const Conversion& settings, const QString& outputPath,
                            const ExportProgress& progress)
{
    const PixelFormat depth = settings.format;
    CExportOutput out(paths, outputPath);
    if (std::optional<ExportResult> failed = out.Open(CExportOutput::Kind::Bytes))
        return *failed;
    CAtomicFile& file = out.File();

    // Pictures up to the scratch size are encoded on the helper threads; the
    // image stays for the next picture to be decoded into.
    const auto prepare = [settings, depth](PreparedPicture& p) {
        if (p.image.isNull())
            return;
        const uint64_t size = ConvertedSize(static_cast<uint64_t>(p.image.width()),
                                            static_cast<uint64_t>(p.image.height()), depth);
        if (size > kRawScratchBytes)
            return;  // written in bands by the writer
        p.bytes.resize(size);
        EncodeImage(p.image, settings, reinterpret_cast<uint8_t*>(p.bytes.data()));
    };
    // With options a picture is also held as straight ARGB while encoded.
    const uint64_t decoded = settings.IsPlain() ? 4 : 8;
    OrderedPictures pictures(paths, prepare, decoded + HeldBytesPerPixel(depth), settings.options);
    std::unique_ptr<uint8_t[]> scratch;
    uint64_t scratchSize = 0;
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        if (picture.failure != ExportFailure::None)
            return out.Failed(picture.failure, picture.error);
        if (picture.size.isEmpty())
            out.Result().unreadable.push_back(picture.index);
        if (!picture.bytes.empty()) {
            if (!file.Write(picture.bytes.data(), static_cast<qint64>(picture.bytes.size())))
                return out.FileFailed();
        } else if (!picture.image.isNull()) {
            PictureEncoder encoder(picture.image, settings);
            const std::span<const uint8_t> palette = encoder.Palette();
            if (!palette.empty()
                && !file.Write(reinterpret_cast<const char*>(palette.data()), static_cast<qint64>(palette.size())))
                return out.FileFailed();
            const uint64_t rowBytes = encoder.RowBytes();
            const uint64_t needed = std::max(kRawScratchBytes, rowBytes);
            if (scratchSize < needed) {
                scratch.reset(new (std::nothrow) uint8_t[needed]);
                scratchSize = scratch ? needed : 0;
                if (!scratch)
                    return out.Failed(ExportFailure::Memory, ConversionBufferError());
            }
            const int bandRows = static_cast<int>(std::max<uint64_t>(1, scratchSize / rowBytes));
            while (encoder.RowsLeft() > 0) {
                const int rows = encoder.EncodeNext(bandRows, scratch.get());
                if (!file.Write(reinterpret_cast<const char*>(scratch.get()), static_cast<qint64>(rowBytes * rows)))
                    return out.FileFailed();
            }
        }
        // The picture's memory goes back to the next call of Next.
        if (progress)
            progress(picture.index + 1, pictures.Count());
    }
    return out.Commit();
}
