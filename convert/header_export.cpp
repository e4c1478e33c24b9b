// SPDX-License-Identifier: MIT
#include "convert/header_export.h"

#include "convert/export_output.h"
#include "convert/ordered_pictures.h"
#include "convert/pixel_encoding.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Text of one picture made at once by a pool thread; larger pictures are
// formatted by the writer in bands of columns of about this size.
constexpr uint64_t kInlineTextBytes = 32ull << 20;
constexpr uint64_t kBandTextBytes = 8ull << 20;

constexpr uint64_t ItemChars = 5;  // "0x12,"

uint64_t ColumnChars(int height, int bytesPerPixel)
{
    return static_cast<uint64_t>(height) * static_cast<uint64_t>(bytesPerPixel) * ItemChars + 2;  // + CR LF
}
uint64_t ColumnChars(int height, PixelFormat depth) { return ColumnChars(height, BytesPerPixel(depth)); }

const char kClosingText[] = "};\r\n\r\n";
// The array of a picture that cannot be read: ISO C and C++ refuse an empty
// initializer list, so it holds one zero byte (its heading still says 0 x 0).
const char kUnreadableArray[] = "0x00,\r\n};\r\n\r\n";

// The formats of bits write the raw export's bytes instead of columns (see
// header_export.h): the palette as a line of its own, then a line for each
// stored row. Their lines, in that order.
struct StoredLines {
    StoredLayout layout;
    uint64_t Count() const { return (layout.paletteBytes ? 1 : 0) + layout.rows; }
    uint64_t Bytes(uint64_t line) const
    {
        return layout.paletteBytes && line == 0 ? layout.paletteBytes : layout.rowBytes;
    }
    uint64_t Start(uint64_t line) const
    {
        if (!layout.paletteBytes)
            return line * layout.rowBytes;
        return line == 0 ? 0 : layout.paletteBytes + (line - 1) * layout.rowBytes;
    }
    uint64_t WidestChars() const { return std::max(layout.paletteBytes, layout.rowBytes) * ItemChars + 2; }
};

StoredLines LinesOf(QSize size, PixelFormat depth)
{
    return {StoredLayoutOf(static_cast<uint64_t>(size.width()), static_cast<uint64_t>(size.height()), depth)
                .value_or(StoredLayout())};
}

// The text of a whole picture's array lines.
uint64_t PictureChars(QSize size, PixelFormat depth)
{
    if (IsWholeBytePixels(depth))
        return ColumnChars(size.height(), depth) * static_cast<uint64_t>(size.width());
    const StoredLines lines = LinesOf(size, depth);
    return (lines.layout.paletteBytes + lines.layout.PixelBytes()) * ItemChars + 2 * lines.Count();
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

// A picture ready to be written column by column. Plain settings read the
// pixels straight (as straight ARGB); the options need the rows in order
// (diffusion), so with options the picture is encoded whole first and the
// columns are read from its bytes.
class PictureColumns {
public:
    // False when the memory for the encoded picture cannot be had.
    bool Prepare(const QImage& image, const Conversion& settings)
    {
        m_depth = settings.format;
        m_size = image.size();
        if (settings.IsPlain() && IsWholeBytePixels(m_depth)) {
            m_image = AsStraightArgb(image);
            return true;
        }
        m_encoded.reset(new (std::nothrow) uint8_t[ConvertedSize(static_cast<uint64_t>(m_size.width()),
                                                                 static_cast<uint64_t>(m_size.height()), m_depth)]);
        if (!m_encoded)
            return false;
        EncodeImage(image, settings, m_encoded.get());
        return true;
    }
    // The lines: columns, or for the formats of bits the palette and the
    // stored rows.
    int Width() const
    {
        return IsWholeBytePixels(m_depth) ? m_size.width() : static_cast<int>(LinesOf(m_size, m_depth).Count());
    }
    uint64_t ColumnText() const
    {
        return IsWholeBytePixels(m_depth) ? ColumnChars(m_size.height(), m_depth) : LinesOf(m_size, m_depth).WidestChars();
    }
    void Append(int firstColumn, int lastColumn, std::string& out) const
    {
        if (!IsWholeBytePixels(m_depth))
            AppendStoredLines(firstColumn, lastColumn, out);
        else if (m_encoded)
            AppendEncodedColumns(m_encoded.get(), m_size.width(), m_size.height(), BytesPerPixel(m_depth), firstColumn,
                                 lastColumn, out);
        else
            AppendHeaderColumns(m_image, m_depth, firstColumn, lastColumn, out);
    }

private:
    void AppendStoredLines(int firstLine, int lastLine, std::string& out) const;

    PixelFormat m_depth = PixelFormat::Rgb565;
    QSize m_size;
    QImage m_image;
    std::unique_ptr<uint8_t[]> m_encoded;
};

QString UnencodablePath(const QString& path)
{
    return QCoreApplication::translate("convert", "路径 %1 中有GBK编码无法表示的字符").arg(path);
}

// The columns of a decoded picture in bands and its closing; converted once
// for all its bands (a no-op for plain 32-bit pictures).
ExportFailure WriteColumnBands(const QImage& image, const Conversion& settings, GbkTextFile& file, QString& error)
{
    PictureColumns columns;
    if (!columns.Prepare(image, settings)) {
        error = ConversionBufferError();
        return ExportFailure::Memory;
    }
    const int bandColumns = static_cast<int>(std::max<uint64_t>(1, kBandTextBytes / columns.ColumnText()));
    std::string band;
    for (int x = 0; x < columns.Width(); x += bandColumns) {
        band.clear();
        columns.Append(x, std::min(columns.Width(), x + bandColumns), band);
        if (!file.WriteEncoded(band)) {
            error = file.Error();
            return ExportFailure::File;
        }
    }
    if (!file.WriteEncoded(kClosingText)) {
        error = file.Error();
        return ExportFailure::File;
    }
    return ExportFailure::None;
}

// The text of one byte.
inline char* AppendItem(char* p, const HexTable& hex, uint8_t byte)
{
    std::memcpy(p, hex.items[byte].data(), ItemChars);
    return p + ItemChars;
}

void PictureColumns::AppendStoredLines(int firstLine, int lastLine, std::string& out) const
{
    const StoredLines lines = LinesOf(m_size, m_depth);
    const HexTable& hex = Hex();
    for (auto line = static_cast<uint64_t>(firstLine); line < static_cast<uint64_t>(lastLine); ++line) {
        const uint64_t bytes = lines.Bytes(line);
        const size_t start = out.size();
        out.resize(start + bytes * ItemChars + 2);
        char* p = out.data() + start;
        const uint8_t* in = m_encoded.get() + lines.Start(line);
        for (uint64_t k = 0; k < bytes; ++k)
            p = AppendItem(p, hex, in[k]);
        *p++ = '\r';
        *p++ = '\n';
    }
}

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

void AppendHeaderColumns(const QImage& image, PixelFormat depth, int firstColumn, int lastColumn, std::string& out)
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
    const HexTable& hex = Hex();
    const auto pack = FormatInfo(depth).pack;
    const int n = BytesPerPixel(depth);
    uint8_t bytes[8];
    for (int x = firstColumn; x < lastColumn; ++x) {
        for (int y = 0; y < height; ++y) {
            pack(rows[static_cast<size_t>(y)][x], bytes);
            for (int k = 0; k < n; ++k)
                p = AppendItem(p, hex, bytes[k]);
        }
        *p++ = '\r';
        *p++ = '\n';
    }
}

void AppendEncodedColumns(const uint8_t* encoded, int width, int height, int bytesPerPixel, int firstColumn,
                          int lastColumn, std::string& out)
{
    if (firstColumn >= lastColumn)
        return;
    const size_t start = out.size();
    out.resize(start + ColumnChars(height, bytesPerPixel) * static_cast<uint64_t>(lastColumn - firstColumn));
    char* p = out.data() + start;
    const HexTable& hex = Hex();
    const size_t pixelBytes = static_cast<size_t>(bytesPerPixel);
    const size_t rowBytes = static_cast<size_t>(width) * pixelBytes;
    for (int x = firstColumn; x < lastColumn; ++x) {
        const uint8_t* pixel = encoded + static_cast<size_t>(x) * pixelBytes;
        for (int y = 0; y < height; ++y, pixel += rowBytes)
            for (size_t k = 0; k < pixelBytes; ++k)
                p = AppendItem(p, hex, pixel[k]);
        *p++ = '\r';
        *p++ = '\n';
    }
}

ExportFailure WritePlainHeaderPicture(const PreparedPicture& picture, const Conversion& settings, GbkTextFile& file,
                                      QString& error)
{
    std::string heading;
    if (!Heading(picture, heading)) {
        error = UnencodablePath(picture.path);
        return ExportFailure::File;
    }
    if (picture.image.isNull())
        heading += kUnreadableArray;
    if (!file.WriteEncoded(heading)) {
        error = file.Error();
        return ExportFailure::File;
    }
    return picture.image.isNull() ? ExportFailure::None : WriteColumnBands(picture.image, settings, file, error);
}

ExportResult WriteCHeader(const QStringList& paths, const Conversion& settings, const QString& outputPath,
                          const ExportProgress& progress)
{
    const PixelFormat depth = settings.format;
    CExportOutput out(paths, outputPath);
    if (std::optional<ExportResult> failed = out.Open(CExportOutput::Kind::GbkText))
        return *failed;
    GbkTextFile& file = out.Text();

    const auto prepare = [settings, depth](PreparedPicture& p) {
        if (!Heading(p, p.bytes)) {
            p.failure = ExportFailure::File;
            p.error = UnencodablePath(p.path);
            p.image = QImage();
            return;
        }
        if (p.image.isNull()) {
            p.bytes += kUnreadableArray;
            return;
        }
        const uint64_t text = PictureChars(p.image.size(), depth);
        if (text > kInlineTextBytes)
            return;  // the writer formats it in bands
        PictureColumns columns;
        if (!columns.Prepare(p.image, settings)) {
            p.failure = ExportFailure::Memory;
            p.error = ConversionBufferError();
            p.image = QImage();
            return;
        }
        columns.Append(0, columns.Width(), p.bytes);
        p.bytes += kClosingText;
        p.image = QImage();
    };
    // Decoded ARGB plus five characters per byte of text; with options also
    // the picture as straight ARGB and its encoded bytes.
    const uint64_t bpp = HeldBytesPerPixel(depth);
    const uint64_t held = settings.IsPlain() ? 4 + 5 * bpp : 8 + 6 * bpp;
    OrderedPictures pictures(paths, prepare, held, settings.options);
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        if (picture.failure != ExportFailure::None)
            return out.Failed(picture.failure, picture.error);
        if (picture.size.isEmpty())
            out.Result().unreadable.push_back(picture.index);
        if (!file.WriteEncoded(picture.bytes))
            return out.TextFailed();
        if (!picture.image.isNull()) {
            QString error;
            if (const ExportFailure failure = WriteColumnBands(picture.image, settings, file, error);
                failure != ExportFailure::None)
                return out.Failed(failure, error);
        }
        // The picture's memory goes back to the next call of Next.
        if (progress)
            progress(picture.index + 1, pictures.Count());
    }
    return out.Commit();
}
