#include "convert/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// File names are at most 255 bytes; the temporary name adds 8.
constexpr qsizetype kLongestTempBase = 240;

QString Reason(const char* what, int err)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(err)));
}

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_fd; }
    // Closes now and tells whether the close reported an error.
    int Close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    void Reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd;
};

// Removes the temporary file unless it was renamed into place.
class TempFileGuard {
public:
    explicit TempFileGuard(QByteArray path) : m_path(std::move(path)) {}
    ~TempFileGuard()
    {
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;
    void Release() { m_path.clear(); }

private:
    QByteArray m_path;
};

bool WriteAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

}  // namespace

QString ReplaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return QStringLiteral("the file no longer exists");
    const QByteArray targetName = QFile::encodeName(target);
    struct stat original {};
    if (::stat(targetName.constData(), &original) != 0)
        return Reason("cannot read the file's attributes", errno);
    if (!S_ISREG(original.st_mode))
        return QStringLiteral("not a regular file");

    const QFileInfo info(target);
    // Named after the original where the name leaves room for the suffix.
    const QString base = QFile::encodeName(info.fileName()).size() <= kLongestTempBase
                             ? info.fileName()
                             : QStringLiteral("replacement");
    QByteArray tempName = QFile::encodeName(info.absolutePath() + QLatin1String("/.") + base
                                            + QLatin1String(".XXXXXX"));
    UniqueFd fd(::mkstemp(tempName.data()));
    if (fd.Get() < 0)
        return Reason("cannot create a temporary file in the folder", errno);
    TempFileGuard guard(tempName);

    if (::fchmod(fd.Get(), original.st_mode & 07777) != 0)
        return Reason("cannot give the new file the original's permissions", errno);
    // Only a privileged user may hand the file to another owner; otherwise
    // the new file stays ours, as any rewrite by this user would.
    if (::fchown(fd.Get(), original.st_uid, original.st_gid) != 0 && errno != EPERM)
        return Reason("cannot give the new file the original's owner", errno);

    if (!WriteAll(fd.Get(), bytes.constData(), bytes.size()))
        return Reason("cannot write the new picture", errno);
    if (::fsync(fd.Get()) != 0)
        return Reason("cannot flush the new picture to disk", errno);
    if (fd.Close() != 0)
        return Reason("cannot close the new picture", errno);

    // The original may have been removed meanwhile: do not bring it back.
    struct stat again {};
    if (::stat(targetName.constData(), &again) != 0)
        return QStringLiteral("the file no longer exists");
    if (::rename(tempName.constData(), targetName.constData()) != 0)
        return Reason("cannot replace the file", errno);
    guard.Release();

    // Make the rename itself durable.
    UniqueFd dir(::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
    return {};
}
