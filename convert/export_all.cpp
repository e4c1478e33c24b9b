// SPDX-License-Identifier: MIT
#include "convert/export_all.h"

#include "convert/export_output.h"
#include "convert/header_export.h"
#include "convert/ordered_pictures.h"
#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "convert/raw_export.h"

#include <algorithm>
#include <memory>

namespace {

// Raw bytes turned into header text at most this many at a time, so that a
// large picture's text never lies in memory whole.
constexpr uint64_t kTextPieceBytes = 1u << 20;

}  // namespace

ExportResult WriteExports(const QStringList& paths, const Conversion& settings, const ExportFiles& files,
                          const ExportProgress& progress)
{
    const bool binary = !files.binary.isEmpty();
    const bool header = !files.header.isEmpty();
    const bool index = !files.index.isEmpty();
    const bool firmware = header && files.headerOptions.style == HeaderStyle::Firmware;
    const bool raw = binary || firmware;
    // The file a result names when no one file is concerned.
    ExportResult first;
    first.path = binary ? files.binary : header ? files.header : files.index;
    std::vector<int> unreadable;
    const auto with = [&unreadable](ExportResult result) {
        result.unreadable = unreadable;
        return result;
    };

    // Every refusal before any file is created.
    std::unique_ptr<CExportOutput> bin, head;
    if (binary)
        bin = std::make_unique<CExportOutput>(paths, files.binary);
    if (header)
        head = std::make_unique<CExportOutput>(paths, files.header);
    for (const CExportOutput* out : {bin.get(), head.get()})
        if (out)
            if (std::optional<ExportResult> refused = out->Refusal())
                return *refused;
    if (index)
        if (std::optional<ExportResult> refused = CExportOutput(paths, files.index).Refusal())
            return *refused;
    if (bin)
        if (std::optional<ExportResult> failed = bin->Open(CExportOutput::Kind::Bytes))
            return *failed;
    if (head)
        if (std::optional<ExportResult> failed = head->Open(CExportOutput::Kind::GbkText))
            return *failed;

    std::optional<CFirmwareHeaderText> text;
    if (firmware) {
        text.emplace(paths, files.header, settings.format, files.headerOptions.firmware);
        if (!head->Text().WriteEncoded(text->Opening()))
            return head->TextFailed();
    }

    // The raw bytes of pictures up to the scratch size are made on the
    // helper threads, as the raw export makes them, and so is the firmware
    // header's array of them.
    const HeaderWord word = files.headerOptions.firmware.word;
    const auto prepare = [settings, raw, firmware, binary, word](PreparedPicture& p) {
        if (!raw || !EncodeRawPicture(p.image, settings, p.bytes) || !firmware)
            return;
        CFirmwareArrayText array(word);
        array.Append(p.bytes.data(), p.bytes.size(), p.text);
        array.End(p.text);
        if (!binary)
            p.bytes.clear();  // keeps its storage for the next picture
    };
    // Decoded ARGB (with options also as straight ARGB), the raw bytes, the
    // firmware array's text (about six characters a byte) and a plain
    // header's encoded columns.
    const uint64_t bpp = HeldBytesPerPixel(settings.format);
    const uint64_t held = (settings.IsPlain() ? 4 : 8) + bpp + (firmware ? 7 * bpp : 0) + (header && !firmware ? bpp : 0);
    OrderedPictures pictures(paths, prepare, held, settings.options);
    std::vector<QSize> sizes;
    sizes.reserve(static_cast<size_t>(paths.size()));
    CRawPictureWriter writer;
    CFirmwareArrayText array(word);
    std::string piece;
    CExportOutput* sinkFailed = nullptr;
    // A picture written in bands: each band into the raw file and the array.
    const auto sink = [&](const char* data, uint64_t size) {
        if (bin && !bin->File().Write(data, static_cast<qint64>(size))) {
            sinkFailed = bin.get();
            return false;
        }
        if (!text)
            return true;
        for (uint64_t at = 0; at < size; at += kTextPieceBytes) {
            piece.clear();
            array.Append(data + at, std::min(kTextPieceBytes, size - at), piece);
            if (!head->Text().WriteEncoded(piece)) {
                sinkFailed = head.get();
                return false;
            }
        }
        return true;
    };
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        if (picture.failure != ExportFailure::None)
            return with(ExportFailed(first, picture.failure, picture.error));
        sizes.push_back(picture.size);
        if (picture.size.isEmpty())
            unreadable.push_back(picture.index);
        if (text && !head->Text().WriteEncoded(text->PictureStart(picture.index, picture.size)))
            return with(head->TextFailed());
        const bool made = !picture.bytes.empty() || !picture.text.empty();
        if (made) {
            if (bin && !bin->File().Write(picture.bytes.data(), static_cast<qint64>(picture.bytes.size())))
                return with(bin->FileFailed());
            if (text && !head->Text().WriteEncoded(picture.text))
                return with(head->TextFailed());
        } else if (raw && !picture.image.isNull()) {
            const CRawPictureWriter::Outcome written = writer.Write(picture.image, settings, sink);
            if (written == CRawPictureWriter::Outcome::NoMemory)
                return with((bin ? bin : head)->Failed(ExportFailure::Memory, ConversionBufferError()));
            if (written == CRawPictureWriter::Outcome::SinkFailed)
                return with(sinkFailed == bin.get() ? bin->FileFailed() : head->TextFailed());
        }
        if (text && !made) {
            piece.clear();
            array.End(piece);
            if (!head->Text().WriteEncoded(piece))
                return with(head->TextFailed());
        }
        if (header && !firmware) {
            QString error;
            if (const ExportFailure failure = WritePlainHeaderPicture(picture, settings, head->Text(), error);
                failure != ExportFailure::None)
                return with(head->Failed(failure, error));
        }
        // The picture's memory goes back to the next call of Next.
        if (progress)
            progress(picture.index + 1, pictures.Count());
    }
    if (text && !head->Text().WriteEncoded(text->Closing()))
        return with(head->TextFailed());

    // The index last: it refuses a list too large for its offsets before it
    // creates anything, and then the other files stay as they were.
    if (index)
        if (ExportResult written = WritePictureIndex(paths, sizes, settings.format, files.index); !written.ok)
            return with(written);
    for (CExportOutput* out : {bin.get(), head.get()})
        if (out)
            if (ExportResult committed = out->Commit(); !committed.ok)
                return with(committed);
    return with(first);
}

ExportResult WriteHeader(const QStringList& paths, const Conversion& conversion, const HeaderOptions& options,
                         const QString& outputPath, const ExportProgress& progress)
{
    if (options.style == HeaderStyle::Plain)
        return WriteCHeader(paths, conversion, outputPath, progress);
    ExportFiles files;
    files.header = outputPath;
    files.headerOptions = options;
    return WriteExports(paths, conversion, files, progress);
}
