// SPDX-License-Identifier: MIT
#include "convert/bounded_read.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads input of unknown length into memory in blocks of up to 64 KiB, until end of input, an
// error or a refused block. ReadBoundedFile only opens the path and has OpenFd close it on return;
// the loop is in ReadBoundedFd. On failure `out` is empty and `error` holds the reason; on success
// `error` is left untouched.
class OpenFd {
public:
    explicit OpenFd(int fd) : m_fd(fd) {}
    ~OpenFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    OpenFd(const OpenFd&) = delete;
    OpenFd& operator=(const OpenFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool Fail(QString& error, const QString& why)
{
    error = why;
    return false;
}

}  // namespace

QString TooLargeText(qint64 limit) { return QStringLiteral("larger than %1 MiB").arg(limit >> 20); }

bool ReadBoundedFd(int fd, qint64 limit, QByteArray& out, QString& error, const BlockCheck& check)
{
    out.clear();
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Fail(error, qt_error_string(errno));
    // Only a regular file's st_size tells its length; the loop checks again, as the file may grow
    // meanwhile.
    if (S_ISREG(st.st_mode) && st.st_size > limit)
        return Fail(error, TooLargeText(limit));
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved first, since clearing `out` may change errno.
            const int err = errno;
            out.clear();
            return Fail(error, qt_error_string(err));
        }
        if (n == 0)
            return true;
        // Tested before appending, so `out` never passes the limit; exactly `limit` bytes are
        // accepted.
        if (out.size() + n > limit) {
            out.clear();
            return Fail(error, TooLargeText(limit));
        }
        if (check) {
            // The size so far is this block's offset.
            const QString refused = check(block, n, out.size());
            if (!refused.isEmpty()) {
                out.clear();
                return Fail(error, refused);
            }
        }
        // Grown by doubling, but never beyond the bound.
        if (out.size() + n > out.capacity())
            out.reserve(static_cast<qsizetype>(std::min<qint64>(limit, std::max<qint64>(2 * out.capacity(), out.size() + n))));
        out.append(block, n);
    }
}

bool ReadBoundedFile(const QString& path, qint64 limit, QByteArray& out, QString& error, const BlockCheck& check)
{
    // A failed open returns before ReadBoundedFd could clear it.
    out.clear();
    // A FIFO opens once a writer has; its end comes when the writer closes.
    const OpenFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return Fail(error, qt_error_string(errno));
    return ReadBoundedFd(fd.Get(), limit, out, error, check);
}
