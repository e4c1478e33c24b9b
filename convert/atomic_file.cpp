// SPDX-License-Identifier: MIT
#include "convert/atomic_file.h"

#include "platform/error_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// File names are at most 255 bytes; the temporary name adds 9.
constexpr qsizetype kLongestTempBase = 240;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString Gone() { return QStringLiteral("文件已不存在"); }

class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_fd; }
    // Closes now; the result of close.
    int Close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const char* data, qint64 size)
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

// Where `path` leads: the file itself, or for a symbolic link the file it
// names, which a dangling link creates.
QString ResolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    if (info.isSymLink())
        return QFileInfo(info.symLinkTarget()).absoluteFilePath();
    return info.absoluteFilePath();
}

// A new file beside `target`, hidden and named after it where the name
// leaves room; `mode` as open(2) takes it (the umask applies).
int CreateTemp(const QString& target, mode_t mode, QString& tempPath, int& err)
{
    const QFileInfo info(target);
    const QString base = Native(info.fileName()).size() <= kLongestTempBase ? info.fileName() : QStringLiteral("replacement");
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(62)]);
        const QString candidate = info.absolutePath() + QLatin1String("/.") + base + QLatin1Char('.') + suffix;
        const int fd = ::open(Native(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            tempPath = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            err = errno;
            return -1;
        }
    }
    err = EEXIST;
    return -1;
}

// Makes a rename in the folder durable.
void SyncFolder(const QString& file)
{
    UniqueFd dir(::open(Native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

}  // namespace

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Fail(const QString& error)
{
    m_error = error;
    return false;
}

bool CAtomicFile::FailErrno(int err) { return Fail(UserErrorText(err)); }

void CAtomicFile::Discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_direct && !m_keepTemp && !m_writePath.isEmpty())
        ::unlink(Native(m_writePath).constData());
    m_writePath.clear();
    m_direct = false;
}

bool CAtomicFile::Open(const QString& path, Target target)
{
    Discard();
    m_error.clear();
    m_mustExist = target == Target::ReplaceExisting;
    m_keepTemp = false;
    m_existed = false;
    m_links = 1;
    // A device or a pipe (also behind a link such as /dev/stdout) has nothing
    // to replace: written directly, as named.
    const QByteArray given = Native(path);
    struct stat st {};
    if (::stat(given.constData(), &st) == 0) {
        m_existed = true;
        if (S_ISDIR(st.st_mode))
            return FailErrno(EISDIR);
        if (!S_ISREG(st.st_mode)) {
            if (m_mustExist)
                return Fail(QStringLiteral("不是普通文件"));
            m_fd = ::open(given.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (m_fd < 0)
                return FailErrno(errno);
            m_direct = true;
            m_writePath = path;
            return true;
        }
        m_target = ResolvedTarget(path);
        // The rename would need only the folder's permission.
        if (::faccessat(AT_FDCWD, Native(m_target).constData(), W_OK, AT_EACCESS) != 0)
            return Fail(QStringLiteral("文件不可写（%1）").arg(UserErrorText(errno)));
        m_uid = st.st_uid;
        m_gid = st.st_gid;
        m_mode = st.st_mode & 07777;
        m_links = st.st_nlink;
    } else if (errno != ENOENT) {
        return FailErrno(errno);
    } else if (m_mustExist) {
        return Fail(Gone());
    } else {
        m_target = ResolvedTarget(path);
    }

    // A new file gets the usual permissions; a replacement stays private
    // until it takes the old file's at Commit.
    int err = 0;
    m_fd = CreateTemp(m_target, m_existed ? 0600 : 0666, m_writePath, err);
    if (m_fd < 0)
        return Fail(QStringLiteral("无法在文件夹 %1 中创建临时文件（%2）")
                        .arg(QFileInfo(m_target).absolutePath(), UserErrorText(err)));
    return true;
}

bool CAtomicFile::Write(const char* data, qint64 size)
{
    if (m_fd < 0)
        return FailErrno(EBADF);
    if (!WriteAll(m_fd, data, size))
        return FailErrno(errno);
    return true;
}

bool CAtomicFile::Commit()
{
    if (m_fd < 0)
        return FailErrno(EBADF);
    if (m_direct) {
        const int rc = ::close(m_fd);
        m_fd = -1;
        m_writePath.clear();
        m_direct = false;
        return rc == 0 || FailErrno(errno);
    }
    // On disk before it takes the old file's place, so that not even a crash
    // can cost the old content; a new file has none to lose.
    if (m_existed && ::fsync(m_fd) != 0)
        return FailErrno(errno);
    struct stat now {};
    if (m_mustExist && ::stat(Native(m_target).constData(), &now) != 0)
        return Fail(Gone());  // removed meanwhile: not brought back
    if (m_links > 1)
        return WriteThrough();
    if (m_existed) {
        // Only a privileged user may give the file to another owner; a
        // member of the file's group may still keep the group.
        if (::fchown(m_fd, m_uid, m_gid) != 0) {
            if (errno != EPERM)
                return FailErrno(errno);
            if (::fchown(m_fd, static_cast<uid_t>(-1), m_gid) != 0 && errno != EPERM)
                return FailErrno(errno);
        }
        // After the owner, whose change clears the set-ID bits.
        if (::fchmod(m_fd, m_mode) != 0)
            return FailErrno(errno);
    }
    const int rc = ::close(m_fd);
    m_fd = -1;
    if (rc != 0)
        return FailErrno(errno);
    if (::rename(Native(m_writePath).constData(), Native(m_target).constData()) != 0) {
        const int err = errno;
        // A folder that lets the user write the file but not replace it
        // (sticky, as /tmp, with the file someone else's): written through.
        if (m_existed && (err == EPERM || err == EACCES))
            return WriteThrough();
        return Fail(QStringLiteral("无法替换原文件（%1）").arg(UserErrorText(err)));
    }
    m_writePath.clear();
    if (m_existed)
        SyncFolder(m_target);
    return true;
}

bool CAtomicFile::WriteThrough()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    UniqueFd temp(::open(Native(m_writePath).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (temp.Get() < 0 || ::fstat(temp.Get(), &st) != 0)
        return FailErrno(errno);
    const off_t size = st.st_size;
    UniqueFd target(::open(Native(m_target).constData(), O_WRONLY | O_CLOEXEC));
    if (target.Get() < 0)
        return FailErrno(errno);
    // Room first, so that a full disk leaves the file as it was.
    if (size > 0 && ::fallocate(target.Get(), FALLOC_FL_KEEP_SIZE, 0, size) != 0
        && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return FailErrno(errno);

    // From here on the file changes; the temporary file keeps the complete
    // new content until the file holds it too.
    const auto failKept = [this](int err) {
        m_keepTemp = true;
        return Fail(QStringLiteral("%1。新内容保存在 %2").arg(UserErrorText(err), m_writePath));
    };
    char buffer[1 << 16];
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(temp.Get(), buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return failKept(n < 0 ? errno : EIO);
        if (!WriteAll(target.Get(), buffer, n))
            return failKept(errno);
        at += n;
    }
    if (::ftruncate(target.Get(), size) != 0 || ::fsync(target.Get()) != 0 || target.Close() != 0)
        return failKept(errno);
    ::unlink(Native(m_writePath).constData());
    m_writePath.clear();
    return true;
}

QString ReplaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    CAtomicFile file;
    if (!file.Open(path, CAtomicFile::Target::ReplaceExisting) || !file.Write(bytes.constData(), bytes.size())
        || !file.Commit())
        return file.Error();
    return {};
}
