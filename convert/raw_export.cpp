#include "convert/raw_export.h"

#include "convert/ordered_pictures.h"
#include "convert/pixel_encoding.h"

#include <QFile>
#include <algorithm>
#include <memory>
#include <new>

namespace {

bool WriteAll(QFile& file, const char* data, uint64_t size)
{
    while (size > 0) {
        const qint64 n = file.write(data, static_cast<qint64>(std::min<uint64_t>(size, 1ull << 30)));
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<uint64_t>(n);
    }
    return true;
}

}  // namespace

ExportResult WriteRawBinary(const QStringList& paths, int depth, const QString& outputPath,
                            const ExportProgress& progress)
{
    depth = ValidDepth(depth);
    ExportResult result;
    result.path = outputPath;
    QFile file(outputPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return ExportFailed(result, ExportFailure::File, file.errorString());

    const auto prepare = [depth](PreparedPicture& p) {
        if (p.image.isNull())
            return;
        const uint64_t size = ConvertedSize(static_cast<uint64_t>(p.image.width()),
                                            static_cast<uint64_t>(p.image.height()), depth);
        if (size > kRawScratchBytes)
            return;  // written in bands by the writer
        p.bytes.resize(size);
        EncodeImage(p.image, depth, reinterpret_cast<uint8_t*>(p.bytes.data()));
        p.image = QImage();
    };
    OrderedPictures pictures(paths, prepare, 4 + static_cast<uint64_t>(BytesPerPixel(depth)));
    std::unique_ptr<uint8_t[]> scratch;
    uint64_t scratchSize = 0;
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        if (picture.failure != ExportFailure::None)
            return ExportFailed(result, picture.failure, picture.error);
        if (picture.size.isEmpty())
            result.unreadable.push_back(picture.index);
        if (!picture.bytes.empty()) {
            if (!WriteAll(file, picture.bytes.data(), picture.bytes.size()))
                return ExportFailed(result, ExportFailure::File, file.errorString());
        } else if (!picture.image.isNull()) {
            const QImage& image = picture.image;
            const uint64_t rowBytes = ConvertedSize(static_cast<uint64_t>(image.width()), 1, depth);
            const uint64_t needed = std::max(kRawScratchBytes, rowBytes);
            if (scratchSize < needed) {
                scratch.reset(new (std::nothrow) uint8_t[needed]);
                scratchSize = scratch ? needed : 0;
                if (!scratch)
                    return ExportFailed(result, ExportFailure::Memory,
                                        QStringLiteral("Not enough memory for the conversion buffer."));
            }
            const int bandRows = static_cast<int>(std::max<uint64_t>(1, scratchSize / rowBytes));
            for (int y = 0; y < image.height(); y += bandRows) {
                const int rows = std::min(bandRows, image.height() - y);
                EncodeRows(image, depth, y, rows, scratch.get());
                if (!WriteAll(file, reinterpret_cast<const char*>(scratch.get()), rowBytes * static_cast<uint64_t>(rows)))
                    return ExportFailed(result, ExportFailure::File, file.errorString());
            }
        }
        const int done = picture.index + 1;
        picture = PreparedPicture();  // release before the next one arrives
        if (progress)
            progress(done, pictures.Count());
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        return ExportFailed(result, ExportFailure::File, file.errorString());
    return result;
}
