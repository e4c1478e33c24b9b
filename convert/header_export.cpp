#include "convert/header_export.h"

#include "convert/atomic_file.h"
#include "convert/export_target.h"
#include "convert/ordered_pictures.h"
#include "convert/pixel_encoding.h"
#include "platform/gbk_text_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// Text of one picture made at once by a pool thread; larger pictures are
// formatted by the writer in bands of columns of about this size.
constexpr uint64_t kInlineTextBytes = 32ull << 20;
constexpr uint64_t kBandTextBytes = 8ull << 20;

constexpr uint64_t ItemChars = 5;  // "0x12,"

uint64_t ColumnChars(int height, ColorDepth depth)
{
    return static_cast<uint64_t>(height) * BytesPerPixel(depth) * ItemChars + 2;  // + CR LF
}

struct HexTable {
    std::array<std::array<char, 5>, 256> items{};
    HexTable()
    {
        static const char digits[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b)
            items[static_cast<size_t>(b)] = {'0', 'x', digits[b >> 4], digits[b & 15], ','};
    }
};
const HexTable& Hex()
{
    static const HexTable table;
    return table;
}

// The three heading lines, in file form; false when GBK cannot hold the path.
bool Heading(const PreparedPicture& p, std::string& out)
{
    const QString index = QString::number(p.index);
    const QString text = QStringLiteral("//image path(%1)\n//image%2 : width = %3;height = %4\n"
                                        "const unsigned char image%2[] = {\n")
                             .arg(HeaderCommentPath(p.path), index, QString::number(p.size.width()),
                                  QString::number(p.size.height()));
    return GbkTextFile::Encode(text, out);
}

const char kClosing[] = "};\r\n\r\n";
// The array of a picture that cannot be read: ISO C and C++ refuse an empty
// initializer list, so it holds one zero byte (its heading still says 0 x 0).
const char kUnreadableArray[] = "0x00,\r\n};\r\n\r\n";

}  // namespace

QString HeaderCommentPath(const QString& path)
{
    QString out = path;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QChar(u'_');
    if (out.endsWith(QLatin1Char('\\')))
        out[out.size() - 1] = QChar(u'_');
    return out;
}

void AppendHeaderColumns(const QImage& image, ColorDepth depth, int firstColumn, int lastColumn, std::string& out)
{
    if (image.isNull() || firstColumn >= lastColumn)
        return;
    const QImage argb = AsStraightArgb(image);
    const int height = argb.height();
    std::vector<const QRgb*> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = reinterpret_cast<const QRgb*>(argb.constScanLine(y));

    const size_t start = out.size();
    out.resize(start + ColumnChars(height, depth) * static_cast<uint64_t>(lastColumn - firstColumn));
    char* p = out.data() + start;
    const auto& items = Hex().items;
    uint8_t bytes[3];
    for (int x = firstColumn; x < lastColumn; ++x) {
        for (int y = 0; y < height; ++y) {
            const int n = EncodePixel(rows[static_cast<size_t>(y)][x], depth, bytes);
            for (int k = 0; k < n; ++k, p += ItemChars)
                std::memcpy(p, items[bytes[k]].data(), ItemChars);
        }
        *p++ = '\r';
        *p++ = '\n';
    }
}

ExportResult WriteCHeader(const QStringList& paths, ColorDepth depth, const QString& outputPath,
                          const ExportProgress& progress)
{
    ExportResult result;
    result.path = outputPath;
    if (std::optional<ExportResult> refused = RefusedAsInput(paths, result))
        return *refused;

    // Written beside the file and put in its place once complete.
    CAtomicFile out;
    if (!out.Open(outputPath))
        return ExportFailed(result, ExportFailure::File, out.Error());
    GbkTextFile file;
    if (!file.Create(out.WritePath()))
        return ExportFailed(result, ExportFailure::File, file.Error());

    const auto prepare = [depth](PreparedPicture& p) {
        if (!Heading(p, p.bytes)) {
            p.failure = ExportFailure::File;
            p.error = QStringLiteral("路径 %1 中有GBK编码无法表示的字符").arg(p.path);
            p.image = QImage();
            return;
        }
        if (p.image.isNull()) {
            p.bytes += kUnreadableArray;
            return;
        }
        const uint64_t text = ColumnChars(p.image.height(), depth) * static_cast<uint64_t>(p.image.width());
        if (text > kInlineTextBytes)
            return;  // the writer formats it in bands
        AppendHeaderColumns(p.image, depth, 0, p.image.width(), p.bytes);
        p.bytes += kClosing;
        p.image = QImage();
    };
    // Decoded ARGB plus five characters per byte of text.
    OrderedPictures pictures(paths, prepare, 4 + 5 * static_cast<uint64_t>(BytesPerPixel(depth)));
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        if (picture.failure != ExportFailure::None)
            return ExportFailed(result, picture.failure, picture.error);
        if (picture.size.isEmpty())
            result.unreadable.push_back(picture.index);
        if (!file.WriteEncoded(picture.bytes))
            return ExportFailed(result, ExportFailure::File, file.Error());
        if (!picture.image.isNull()) {
            // Converted once for all its bands (a no-op for 32-bit pictures).
            const QImage image = AsStraightArgb(picture.image);
            const int bandColumns = static_cast<int>(
                std::max<uint64_t>(1, kBandTextBytes / ColumnChars(image.height(), depth)));
            std::string band;
            for (int x = 0; x < image.width(); x += bandColumns) {
                band.clear();
                AppendHeaderColumns(image, depth, x, std::min(image.width(), x + bandColumns), band);
                if (!file.WriteEncoded(band))
                    return ExportFailed(result, ExportFailure::File, file.Error());
            }
            if (!file.WriteEncoded(kClosing))
                return ExportFailed(result, ExportFailure::File, file.Error());
        }
        // The picture's memory goes back to the next call of Next.
        if (progress)
            progress(picture.index + 1, pictures.Count());
    }
    if (!file.Close())
        return ExportFailed(result, ExportFailure::File, file.Error());
    if (!out.Commit())
        return ExportFailed(result, ExportFailure::File, out.Error());
    return result;
}
