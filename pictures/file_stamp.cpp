// SPDX-License-Identifier: MIT
#include "pictures/file_stamp.h"

#include <QFile>
#include <sys/stat.h>

namespace {

qint64 Nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

// A missing path, a folder or a device gives the default stamp, with `exists` false. Symbolic
// links are followed, so the stamp is that of the file they lead to.
FileStamp StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    FileStamp stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    stamp.mtimeNs = Nanoseconds(st.st_mtim);
    stamp.ctimeNs = Nanoseconds(st.st_ctim);
    stamp.inode = st.st_ino;
    return stamp;
}
