// SPDX-License-Identifier: MIT
#include "pictures/shared_thumbnails.h"

#include "pictures/private_file.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <cstring>

namespace {

// Reads and writes PNG files in a shared thumbnail folder and decides from the text stored in each
// whether it still matches the picture. A picture's path becomes a URI, the URI becomes an MD5
// file name, and the flavour picks the subfolder. Read, HasAny and IsFailed load that file and put
// it through Describes; Write and WriteFailed both end in Store. Store writes the text keys that
// Describes compares, so the two must change together. The root folder is the only state.
const QString kUriKey = QStringLiteral("Thumb::URI");
const QString kMTimeKey = QStringLiteral("Thumb::MTime");
const QString kSizeKey = QStringLiteral("Thumb::Size");
// Ours only: the file's version to the nanosecond, with its change time and
// inode, so that a rewrite within the same second is not taken for the old
// file (the modification time of the common keys has whole seconds).
const QString kStampKey = QStringLiteral("X-Lumiq-Stamp");

// Compared as one whole string, so another order or separator would make stamps written earlier
// stop matching. Values 5, 7 and 9 give "5 7 9".
QString StampText(const FileStamp& stamp)
{
    return QStringLiteral("%1 %2 %3").arg(stamp.mtimeNs).arg(stamp.ctimeNs).arg(stamp.inode);
}

bool IsUriByte(unsigned char c)
{
    static constexpr char kMarks[] = "-_.!~*'()/:@&=+$,";
    // strchr also finds the terminating zero of kMarks, so without the test for 0 a zero byte
    // would pass as allowed.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || (c != 0 && std::strchr(kMarks, c));
}

QString AbsolutePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }

}  // namespace

// Relies on the enumerators counting up from 0: XLarge is 2, and 128 << 2 is 512.
int SharedThumbnails::Box(Flavour flavour) { return 128 << static_cast<int>(flavour); }

QString SharedThumbnails::FolderName(Flavour flavour)
{
    switch (flavour) {
    case Flavour::Normal: return QStringLiteral("normal");
    case Flavour::Large: return QStringLiteral("large");
    case Flavour::XLarge: return QStringLiteral("x-large");
    case Flavour::XXLarge: break;
    }
    return QStringLiteral("xx-large");
}

SharedThumbnails::Flavour SharedThumbnails::FlavourFor(QSize size)
{
    // The longer side decides, and kFlavours must stay in ascending order: 300x200 has side 300,
    // passes over 128 and 256, and gets XLarge.
    const int side = std::max(size.width(), size.height());
    for (const Flavour flavour : kFlavours)
        if (side <= Box(flavour))
            return flavour;
    return Flavour::XXLarge;
}

SharedThumbnails::SharedThumbnails(const QString& root) : m_root(root) {}

QString SharedThumbnails::DefaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
}

QByteArray SharedThumbnails::FileUri(const QString& path)
{
    // Upper case matters, since the file name is a hash of these bytes: "%c3" and "%C3" would lead
    // to different files.
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray uri("file://");
    for (const char c : AbsolutePath(path).toUtf8()) {
        // Plain char may be signed; a negative value would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (IsUriByte(byte)) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 15];
        }
    }
    return uri;
}

QString SharedThumbnails::FileName(const QByteArray& uri)
{
    return QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
}

QString SharedThumbnails::ThumbnailPath(const QString& path, Flavour flavour) const
{
    return m_root + u'/' + FolderName(flavour) + u'/' + FileName(FileUri(path));
}

QString SharedThumbnails::FailPath(const QString& path) const
{
    return m_root + QStringLiteral("/fail/lumiq/") + FileName(FileUri(path));
}

bool SharedThumbnails::Describes(const QImage& stored, const QString& path, const FileStamp& stamp) const
{
    if (!stamp.exists || stored.isNull() || stored.text(kUriKey).toUtf8() != FileUri(path))
        return false;
    bool ok = false;
    // The conversion sets ok before the right-hand side reads it. A missing time parses as 0 with
    // ok false, so it is not taken for a file dated 0.
    if (stored.text(kMTimeKey).toLongLong(&ok) != stamp.MTimeSeconds() || !ok)
        return false;
    const QString size = stored.text(kSizeKey);
    // The size is optional and only checked when it was recorded.
    if (!size.isEmpty() && size.toLongLong() != stamp.size)
        return false;
    const QString ours = stored.text(kStampKey);
    // A thumbnail without our stamp is judged by whole seconds alone; one that has it must match
    // exactly.
    return ours.isEmpty() || ours == StampText(stamp);
}

// The reader's own text lookup splits keys at their colons; the decoded
// image keeps them whole. Thumbnails are small, so checking after the
// decode costs little.
QImage SharedThumbnails::Load(const QString& file) const
{
    QImageReader reader(file, "png");
    return reader.read();
}

QImage SharedThumbnails::Read(const QString& path, const FileStamp& stamp, Flavour flavour) const
{
    QImage stored = Load(ThumbnailPath(path, flavour));
    return Describes(stored, path, stamp) ? stored : QImage();
}

bool SharedThumbnails::HasAny(const QString& path, const FileStamp& stamp) const
{
    for (const Flavour flavour : kFlavours)
        if (!Read(path, stamp, flavour).isNull())
            return true;
    return false;
}

bool SharedThumbnails::IsFailed(const QString& path, const FileStamp& stamp) const
{
    return Describes(Load(FailPath(path)), path, stamp);
}

bool SharedThumbnails::IsInside(const QString& path) const
{
    // The slash keeps a sibling such as /c/thumbnails2 from counting as inside /c/thumbnails.
    return AbsolutePath(path).startsWith(QFileInfo(m_root).absoluteFilePath() + u'/');
}

bool SharedThumbnails::Store(const QString& file, const QString& path, const FileStamp& stamp, QImage image) const
{
    if (!stamp.exists || image.isNull() || IsInside(path))
        return false;
    image.setText(kUriKey, QString::fromLatin1(FileUri(path)));
    image.setText(kMTimeKey, QString::number(stamp.MTimeSeconds()));
    image.setText(kSizeKey, QString::number(stamp.size));
    image.setText(kStampKey, StampText(stamp));
    image.setText(QStringLiteral("Software"), QStringLiteral("lumiq"));
    // Encoded in memory first, so that a failed encoding never reaches the path and leaves an
    // earlier thumbnail there as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    return writer.write(image) && WritePrivateFileAtomically(file, bytes);
}

bool SharedThumbnails::Write(const QString& path, const FileStamp& stamp, Flavour flavour, const QImage& thumbnail,
                             QSize pictureSize) const
{
    QImage image = thumbnail;
    if (pictureSize.isValid()) {
        image.setText(QStringLiteral("Thumb::Image::Width"), QString::number(pictureSize.width()));
        image.setText(QStringLiteral("Thumb::Image::Height"), QString::number(pictureSize.height()));
    }
    return Store(ThumbnailPath(path, flavour), path, stamp, image);
}

bool SharedThumbnails::WriteFailed(const QString& path, const FileStamp& stamp) const
{
    // Store refuses a null image, so the note is a single transparent pixel that carries the text
    // keys.
    QImage mark(1, 1, QImage::Format_ARGB32);
    mark.fill(Qt::transparent);
    return Store(FailPath(path), path, stamp, mark);
}
