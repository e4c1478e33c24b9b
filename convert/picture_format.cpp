// SPDX-License-Identifier: MIT
#include "convert/picture_format.h"

#include "convert/file_path.h"
#include "convert/gif_writer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

// Maps between picture formats, their names and their file extensions, and encodes an image in a
// chosen format. Detection goes by what Qt makes of the content and falls back on the path's
// suffix when that is none of the four formats. One extension table serves both ways: it is
// searched to look an extension up, and it yields the list and the dialog patterns. The encoder
// names the format to Qt through PictureFormatName, except for GIF, which goes to EncodeGif.
PictureFormat FromName(const QByteArray& name)
{
    const QByteArray n = name.toLower();
    if (n == "bmp" || n == "dib")
        return PictureFormat::Bmp;
    if (n == "jpeg" || n == "jpg")
        return PictureFormat::Jpeg;
    if (n == "png")
        return PictureFormat::Png;
    if (n == "gif")
        return PictureFormat::Gif;
    return PictureFormat::Unknown;
}

}  // namespace

const char* PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Png: return "png";
    case PictureFormat::Gif: return "gif";
    // With no default label, a compiler that checks switches can point out an enumerator added
    // without a name here.
    case PictureFormat::Unknown: break;
    }
    return "";
}

namespace {

struct Extension {
    const char* name;
    PictureFormat format;
};

constexpr Extension kExtensions[] = {{"bmp", PictureFormat::Bmp},
                                     {"jpg", PictureFormat::Jpeg},
                                     {"jpeg", PictureFormat::Jpeg},
                                     {"gif", PictureFormat::Gif},
                                     {"png", PictureFormat::Png}};

PictureFormat FormatOfExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    for (const Extension& e : kExtensions)
        if (lower == QLatin1String(e.name))
            return e.format;
    return PictureFormat::Unknown;
}

}  // namespace

const QStringList& PictureExtensions()
{
    // Built on the first call and kept until the program ends; C++ runs this initialiser once even
    // when several threads arrive together.
    static const QStringList names = [] {
        QStringList list;
        for (const Extension& e : kExtensions)
            list << QString::fromLatin1(e.name);
        return list;
    }();
    return names;
}

bool HasPictureExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // A bare "png" counts as an extension here, while FormatFromExtension finds no suffix in it
    // and returns Unknown.
    return FormatOfExtension(dot < 0 ? path : path.mid(dot + 1)) != PictureFormat::Unknown;
}

QString PictureFilterPatterns()
{
    QStringList patterns;
    for (const QString& name : PictureExtensions())
        patterns << QStringLiteral("*.") + name;
    return patterns.join(u';');
}

PictureFormat FormatFromExtension(const QString& path) { return FormatOfExtension(QFileInfo(path).suffix()); }

PictureFormat DetectPictureFormat(const QString& path)
{
    // Content first: a PNG named .jpg is rewritten as the PNG it is.
    QImageReader reader(FileNameForQt(path));
    reader.setDecideFormatFromContent(true);
    // For a file Qt cannot read the name is empty, which FromName turns into Unknown, so a missing
    // "a.png" is still reported as PNG.
    const PictureFormat byContent = FromName(reader.format());
    if (byContent != PictureFormat::Unknown)
        return byContent;
    return FormatFromExtension(path);
}

QByteArray EncodePictureFile(const QImage& image, PictureFormat format)
{
    if (image.isNull())
        return {};
    if (format == PictureFormat::Gif)
        return EncodeGif(image);
    if (format == PictureFormat::Unknown)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, PictureFormatName(format));
    // A failed write may leave the start of a file in the buffer; the caller gets an empty array
    // instead.
    if (!writer.write(image))
        return {};
    return bytes;
}
