// SPDX-License-Identifier: MIT
#include "pictures/private_file.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each missing folder of `dir`, from the root down, made private.
bool MakeFolders(const QByteArray& dir)
{
    // The search starts at 1 to skip the root's slash. "/a/b/c" makes "/a", "/a/b" and then, with
    // no slash left, "/a/b/c".
    for (qsizetype slash = dir.indexOf('/', 1); ; slash = dir.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? dir : dir.left(slash);
        // A folder that already exists is fine and keeps its permissions.
        if (!part.isEmpty() && ::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            return true;
    }
}

// The temporary file until it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(QByteArray pattern) : m_name(std::move(pattern))
    {
        // mkstemp writes the name it chose over the X's in m_name, which the rename and unlink
        // then use.
        m_fd = ::mkstemp(m_name.data());
        m_created = m_fd >= 0;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // Removes the file after any failure before the rename; afterwards the temporary name is
        // no longer in use.
        if (m_created && !m_renamed)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const QByteArray& bytes)
    {
        // A write may take only part of the bytes, so it continues from `done`; an interrupted one
        // is repeated.
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += n;
        }
        return ::fchmod(m_fd, 0600) == 0;
    }
    bool RenameTo(const QByteArray& path)
    {
        const int fd = m_fd;
        // Cleared first, so that the destructor does not close the descriptor again, even when
        // this close fails.
        m_fd = -1;
        if (::close(fd) != 0)
            return false;
        m_renamed = ::rename(m_name.constData(), path.constData()) == 0;
        return m_renamed;
    }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_created = false;
    bool m_renamed = false;
};

}  // namespace

bool WritePrivateFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const qsizetype slash = target.lastIndexOf('/');
    if (slash > 0 && !MakeFolders(target.left(slash)))
        return false;
    // Made beside the target, because a rename replaces a file atomically only within one file
    // system.
    TemporaryFile temporary(target + ".XXXXXX");
    return temporary.IsOpen() && temporary.Write(bytes) && temporary.RenameTo(target);
}
