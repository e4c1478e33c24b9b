// SPDX-License-Identifier: MIT
#pragma once
#include "pictures/file_stamp.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>


// The thumbnail cache the desktop shares between programs: one PNG per file
// and size class ("flavour"), named by the MD5 of the file's URI, holding
// that URI and the file's modification time in its text chunks so that a
// reader can tell whether it still shows the file as it is. A file manager's
// thumbnails serve us and ours serve it. Files that cannot be read are noted
// in fail/lumiq/, so that no program of ours tries them again until they
// change.
class SharedThumbnails {
public:
    enum class Flavour { Normal, Large, XLarge, XXLarge };
    static constexpr Flavour kFlavours[] = {Flavour::Normal, Flavour::Large, Flavour::XLarge, Flavour::XXLarge};
    // The side of the square a flavour's thumbnails fit in: 128, 256, 512, 1024.
    static int Box(Flavour flavour);
    static QString FolderName(Flavour flavour);
    // The smallest flavour that holds `size` unscaled; the largest for
    // anything bigger.
    static Flavour FlavourFor(QSize size);

    // `root` is the thumbnails folder; by default the one in the user's
    // cache folder ($XDG_CACHE_HOME, else ~/.cache).
    explicit SharedThumbnails(const QString& root = DefaultRoot());
    static QString DefaultRoot();
    const QString& Root() const { return m_root; }

    // "file:///home/a/b%20c.png": the absolute path with every byte outside
    // the letters, digits and -_.!~*'()/:@&=+$, written as %XX.
    static QByteArray FileUri(const QString& path);
    // The MD5 of the URI in lower-case hex, and ".png".
    static QString FileName(const QByteArray& uri);
    QString ThumbnailPath(const QString& path, Flavour flavour) const;
    QString FailPath(const QString& path) const;

    // The stored thumbnail of this version of the file, or null when there is
    // none or it records another file or an older version.
    QImage Read(const QString& path, const FileStamp& stamp, Flavour flavour) const;
    // Whether a thumbnail of this version is stored at any flavour.
    bool HasAny(const QString& path, const FileStamp& stamp) const;
    // Whether this version of the file is noted as unreadable.
    bool IsFailed(const QString& path, const FileStamp& stamp) const;

    // Stores a thumbnail, or the note that the file cannot be read. False
    // when it could not be written (or the file lies inside the cache).
    bool Write(const QString& path, const FileStamp& stamp, Flavour flavour, const QImage& thumbnail,
               QSize pictureSize) const;
    bool WriteFailed(const QString& path, const FileStamp& stamp) const;

private:
    bool Describes(const QImage& stored, const QString& path, const FileStamp& stamp) const;
    QImage Load(const QString& file) const;
    bool Store(const QString& file, const QString& path, const FileStamp& stamp, QImage image) const;
    bool IsInside(const QString& path) const;

    QString m_root;
};
