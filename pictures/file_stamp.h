// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QtGlobal>

// What identifies one version of a file on disk: a rewrite changes the
// modification time or the size, a replacement by rename the inode.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;  // moves on every write, and cannot be set back
    quint64 inode = 0;
    bool operator==(const FileStamp&) const = default;
    // The modification time in whole seconds, as shared thumbnails record it.
    qint64 MTimeSeconds() const { return mtimeNs >= 0 ? mtimeNs / 1000000000 : (mtimeNs + 1) / 1000000000 - 1; }
};
FileStamp StampOf(const QString& path);
