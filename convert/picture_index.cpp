// SPDX-License-Identifier: MIT
#include "convert/picture_index.h"

#include "convert/export_output.h"
#include "convert/ordered_pictures.h"
#include "convert/pixel_encoding.h"

#include <QCoreApplication>
#include <vector>

// Writes the XML list that gives each picture's number, file name, size and offset. One
// WritePictureIndex overload prepares the pictures just to learn their sizes and passes these to
// the other, which does the writing. That one goes over the sizes twice, first to add up the bytes
// and note the unreadable pictures, then to write the lines; both passes use ConvertedSize, so the
// total checked is where the last picture ends. The output is asked for a refusal before it is
// opened, and committed after the closing tag.
QString IndexAddress(uint64_t value)
{
    // The number is padded with zeros to eight digits and its letters are raised by toUpper():
    // 0xB00000 gives 0X00B00000.
    return QStringLiteral("0X%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QString IndexFileName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString XmlAttributeEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Each input character is handled once, so the ampersand that begins a written entity is not
    // escaped again.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QLatin1String("&amp;"); break;
        case u'<': out += QLatin1String("&lt;"); break;
        case u'"': out += QLatin1String("&quot;"); break;
        case u'\t': out += QLatin1String("&#9;"); break;
        case u'\n': out += QLatin1String("&#10;"); break;
        case u'\r': out += QLatin1String("&#13;"); break;
        // Both halves of a surrogate pair lie above 0x20, so a character beyond 16 bits comes
        // through whole.
        default: out += c.unicode() < 0x20 ? QChar(u'_') : c;
        }
    }
    return out;
}

ExportResult WritePictureIndex(const QStringList& paths, const Conversion& conversion, const QString& outputPath,
                               const ExportProgress& progress)
{
    // Sizes first, so that a list too large for the offsets is refused before
    // an existing file is emptied. Only the sizes are kept: the index must
    // list exactly what the raw export and the download manage to decode.
    std::vector<QSize> sizes;
    sizes.reserve(static_cast<size_t>(paths.size()));
    OrderedPictures pictures(paths, PicturePreparer(), 4, conversion.options);
    PreparedPicture picture;
    while (pictures.Next(picture)) {
        // Sizes are matched to paths by position alone, so this relies on Next giving one picture
        // for each path, in list order.
        sizes.push_back(picture.size);
        if (progress)
            progress(picture.index + 1, static_cast<int>(paths.size()));
    }
    return WritePictureIndex(paths, sizes, conversion.format, outputPath);
}

// The sizes decide how many lines are written, and each line takes its name from paths.at(i), so
// `paths` must be at least as long as `sizes`.
ExportResult WritePictureIndex(const QStringList& paths, const std::vector<QSize>& sizes, PixelFormat depth,
                               const QString& outputPath)
{
    CExportOutput out(paths, outputPath);
    if (std::optional<ExportResult> refused = out.Refusal())
        return *refused;
    ExportResult& result = out.Result();
    uint64_t total = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A picture with a zero side is noted as unreadable but keeps its number in the list, and
        // adds nothing to the total.
        if (sizes[i].isEmpty())
            result.unreadable.push_back(static_cast<int>(i));
        total += ConvertedSize(static_cast<uint64_t>(sizes[i].width()), static_cast<uint64_t>(sizes[i].height()),
                               depth);
    }
    if (!FitsIndexOffsets(total))
        return out.Failed(ExportFailure::TooLarge,
                            QCoreApplication::translate("convert", "这些图片在此色彩深度下共 %1 字节，索引文件只能记录不到 4 GiB（4294967296 "
                                           "字节）的图片，未写入索引文件！")
                                .arg(total));

    if (std::optional<ExportResult> failed = out.Open(CExportOutput::Kind::GbkText))
        return *failed;
    GbkTextFile& file = out.Text();
    if (!file.Write(QStringLiteral("<Images BaseAddress=\"%1\">\n").arg(IndexAddress(PICTURE_BASE_ADDRESS))))
        return out.TextFailed();
    // Relative to PICTURE_BASE_ADDRESS and raised after each line: a first picture of 10 × 2
    // pixels at 16 bits takes 40 bytes, so the second is listed at 0X00000028.
    uint64_t offset = 0;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        const QSize size = sizes[static_cast<size_t>(i)];
        // All five values go into one arg() call, which replaces the placeholders in a single
        // pass; with chained calls, a file name holding "%3" would be filled in itself.
        const QString line = QStringLiteral("<Image ID=\"%1\" RelativePath=\"%2\" Width=\"%3\" Height=\"%4\" "
                                            "OffsetAddress=\"%5\"/>\n")
                                 .arg(QString::number(i), XmlAttributeEscaped(IndexFileName(paths.at(i))),
                                      QString::number(size.width()), QString::number(size.height()), IndexAddress(offset));
        if (!file.Write(line))
            return out.TextFailed();
        offset += ConvertedSize(static_cast<uint64_t>(size.width()), static_cast<uint64_t>(size.height()), depth);
    }
    if (!file.Write(QStringLiteral("</Images>")))
        return out.TextFailed();
    return out.Commit();
}
