// SPDX-License-Identifier: MIT
#include "platform/atomic_file.h"

#include "platform/error_text.h"
#include "platform/unlink_on_signal.h"
#include "platform/write_back.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// File names are at most 255 bytes; the temporary name adds 19.
constexpr qsizetype kLongestTempBase = 236;
// Writers of one file at the same time, each with its temporary name.
constexpr int kTempNames = 32;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString Gone() { return QCoreApplication::translate("platform", "文件已不存在"); }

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

// The descriptor `path` names (/dev/stdout, /dev/fd/3, /proc/self/fd/3, or
// a link to one of them); -1 when it names none. The descriptor itself must
// be written: opening the name again would start a new file description,
// at offset 0.
int DescriptorNamedBy(const QString& path)
{
    static const QRegularExpression kStd(QStringLiteral("^/+dev/+std(in|out|err)$"));
    static const QRegularExpression kFd(QStringLiteral("^/+(?:dev|proc/+(self|thread-self|\\d+))/+fd/+(\\d+)$"));
    QString name = path;
    for (int hop = 0; hop < 8; ++hop) {
        if (const QRegularExpressionMatch m = kStd.match(name); m.hasMatch()) {
            const QString which = m.captured(1);
            return which == QLatin1String("in") ? 0 : which == QLatin1String("out") ? 1 : 2;
        }
        if (const QRegularExpressionMatch m = kFd.match(name); m.hasMatch()) {
            const QString process = m.captured(1);
            bool ok = false;
            const int fd = m.captured(2).toInt(&ok);
            if (ok && (process.isEmpty() || !process.at(0).isDigit() || process.toLongLong() == ::getpid()))
                return fd;
            return -1;
        }
        const QFileInfo info(name);
        if (!info.isSymLink())
            return -1;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(Native(name).constData(), link, sizeof link - 1);
        if (n <= 0)
            return -1;
        const QString text = QFile::decodeName(QByteArray(link, static_cast<qsizetype>(n)));
        name = text.startsWith(QLatin1Char('/')) ? text : info.absolutePath() + QLatin1Char('/') + text;
    }
    return -1;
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

// The `n`th temporary name of `target`: beside it, hidden, named after it
// where the name leaves room, and marked as ours.
QByteArray TempName(const QString& target, int n)
{
    const QFileInfo info(target);
    const QString base =
        Native(info.fileName()).size() <= kLongestTempBase ? info.fileName() : QStringLiteral("replacement");
    return Native(info.absolutePath() + QLatin1String("/.") + base + QLatin1String(".lumiq-partial.")
                  + QString::number(n));
}

// Removes the temporary files of `target` that a killed writer left: ours
// (this user's regular files under our names) and unlocked, so no live
// writer holds them.
void RemoveStaleTemporaries(const QString& target)
{
    for (int n = 0; n < kTempNames; ++n) {
        const QByteArray name = TempName(target, n);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        UniqueFd fd(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        if (fd.Get() < 0 || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.Get(), &held) != 0)
            continue;
        if (::lstat(name.constData(), &st) == 0 && st.st_dev == held.st_dev && st.st_ino == held.st_ino)
            ::unlink(name.constData());
    }
}

// Marks a temporary file as in use, for RemoveStaleTemporaries of other
// processes. False when one of them removed it meanwhile (it had the lock
// first): the caller makes another.
bool HoldTemporary(int fd)
{
    if (::flock(fd, LOCK_EX) != 0)
        return true;  // no locks on this file system: such files are never taken for stale
    struct stat st {};
    return ::fstat(fd, &st) == 0 && st.st_nlink > 0;
}

// Makes a rename in the folder durable.
void SyncFolder(const QString& file)
{
    UniqueFd dir(::open(Native(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

// Closes the last descriptor of a replaced file away from the caller: its
// blocks are freed then, which for a large file takes about as long as
// writing a good part of it.
void ReleaseInBackground(int fd)
{
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

QByteArray ProcFdPath(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

}  // namespace

CAtomicFile::CAtomicFile(Temporary temporary) : m_temporary(temporary) {}

CAtomicFile::~CAtomicFile() { Discard(); }

bool CAtomicFile::Fail(const QString& error)
{
    m_error = error;
    return false;
}

bool CAtomicFile::FailErrno(int err) { return Fail(UserErrorText(err)); }

QString CAtomicFile::WritePath() const
{
    if (m_fd >= 0 && (m_direct || m_unnamed) && m_tempPath.isEmpty())
        return m_direct ? m_target : QFile::decodeName(ProcFdPath(m_fd));
    return m_tempPath;
}

void CAtomicFile::Discard()
{
    m_writeBack.reset();  // before its descriptor is closed
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_keepTemp && !m_tempPath.isEmpty())
        ::unlink(Native(m_tempPath).constData());
    m_watch.reset();
    m_tempPath.clear();
    m_direct = false;
    m_unnamed = false;
}

bool CAtomicFile::Open(const QString& path, Target target, Links links)
{
    Discard();
    m_error.clear();
    m_mustExist = target == Target::ReplaceExisting;
    m_keepTemp = false;
    m_existed = false;
    m_keepAttributes = false;
    m_links = 1;
    if (const int fd = DescriptorNamedBy(path); fd >= 0) {
        if (m_mustExist)
            return Fail(QCoreApplication::translate("platform", "不是普通文件"));
        m_target = path;
        return OpenDescriptor(fd);
    }
    const bool follow = links == Links::Follow;
    const QByteArray given = Native(path);
    struct stat st {};
    if ((follow ? ::stat(given.constData(), &st) : ::lstat(given.constData(), &st)) == 0) {
        m_existed = true;
        if (S_ISDIR(st.st_mode))
            return FailErrno(EISDIR);
        if (S_ISREG(st.st_mode)) {
            m_target = follow ? ResolvedTarget(path) : QFileInfo(path).absoluteFilePath();
            // The rename would need only the folder's permission.
            if (::faccessat(AT_FDCWD, Native(m_target).constData(), W_OK, AT_EACCESS) != 0)
                return Fail(QCoreApplication::translate("platform", "文件不可写（%1）").arg(UserErrorText(errno)));
            m_keepAttributes = true;
            m_uid = st.st_uid;
            m_gid = st.st_gid;
            m_mode = st.st_mode & 07777;
            m_links = follow ? st.st_nlink : 1;
        } else if (!follow) {
            m_target = QFileInfo(path).absoluteFilePath();  // a link or a device: the name gets a file
        } else {
            // A device or a pipe has nothing to replace: written directly.
            if (m_mustExist)
                return Fail(QCoreApplication::translate("platform", "不是普通文件"));
            m_target = path;
            m_fd = ::open(given.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (m_fd < 0)
                return FailErrno(errno);
            m_direct = true;
            return true;
        }
    } else if (errno != ENOENT) {
        return FailErrno(errno);
    } else if (m_mustExist) {
        return Fail(Gone());
    } else {
        m_target = follow ? ResolvedTarget(path) : QFileInfo(path).absoluteFilePath();
    }
    RemoveStaleTemporaries(m_target);
    if (!CreateTemporary())
        return false;
    if (m_existed)
        m_writeBack = std::make_unique<CWriteBack>(m_fd);
    return true;
}

bool CAtomicFile::OpenDescriptor(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FailErrno(errno);
    if (S_ISDIR(st.st_mode))
        return FailErrno(EISDIR);
    m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (m_fd < 0)
        return FailErrno(errno);
    m_direct = true;
    return true;
}

bool CAtomicFile::CreateTemporary()
{
    // A new file gets the usual permissions; a replacement stays private
    // until it takes the old file's at Commit.
    const mode_t mode = m_keepAttributes ? 0600 : 0666;
    const QString folder = QFileInfo(m_target).absolutePath();
    // The unnamed file is given its name through /proc at Commit.
    if (m_temporary == Temporary::Unnamed && ::access("/proc/self/fd", X_OK) == 0) {
        m_fd = ::open(Native(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_EX);
            m_unnamed = true;
            return true;
        }
    }
    int err = EEXIST;
    for (int n = 0, attempts = 0; n < kTempNames && attempts < 4 * kTempNames; ++attempts) {
        const QByteArray name = TempName(m_target, n);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno != EEXIST) {
                err = errno;
                break;
            }
            ++n;
            continue;
        }
        if (!HoldTemporary(fd)) {
            ::close(fd);  // removed by another writer's clean-up: the name is free again
            continue;
        }
        m_fd = fd;
        m_tempPath = QFile::decodeName(name);
        m_watch = std::make_unique<CUnlinkOnSignal>(name);
        return true;
    }
    return Fail(QCoreApplication::translate("platform", "无法在文件夹 %1 中创建临时文件（%2）").arg(folder, UserErrorText(err)));
}

bool CAtomicFile::NameTemporary()
{
    const QByteArray source = ProcFdPath(m_fd);
    int err = EEXIST;
    for (int n = 0; n < kTempNames; ++n) {
        const QByteArray name = TempName(m_target, n);
        if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_tempPath = QFile::decodeName(name);
            m_watch = std::make_unique<CUnlinkOnSignal>(name);
            return true;
        }
        if (errno != EEXIST) {
            err = errno;
            break;
        }
    }
    return Fail(QCoreApplication::translate("platform", "无法在文件夹 %1 中创建临时文件（%2）")
                    .arg(QFileInfo(m_target).absolutePath(), UserErrorText(err)));
}

bool CAtomicFile::Write(const char* data, qint64 size)
{
    if (m_fd < 0)
        return FailErrno(EBADF);
    if (!WriteAll(m_fd, data, size))
        return FailErrno(errno);
    if (m_writeBack)
        m_writeBack->Wrote(size);
    return true;
}

bool CAtomicFile::Commit()
{
    if (m_fd < 0)
        return FailErrno(EBADF);
    if (m_direct) {
        const int rc = ::close(m_fd);
        m_fd = -1;
        m_direct = false;
        return rc == 0 || FailErrno(errno);
    }
    // On disk before it takes the old file's place, so that not even a crash
    // can cost the old content; a new file has none to lose.
    if (m_writeBack)
        m_writeBack->Finish();
    if (m_existed && ::fsync(m_fd) != 0)
        return FailErrno(errno);
    struct stat now {};
    if (m_mustExist && ::stat(Native(m_target).constData(), &now) != 0)
        return Fail(Gone());  // removed meanwhile: not brought back
    if (m_links > 1)
        return WriteThrough(m_fd);
    if (m_keepAttributes) {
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
    if (m_unnamed && !NameTemporary())
        return false;
    const int rc = ::close(m_fd);
    m_fd = -1;
    if (rc != 0)
        return FailErrno(errno);
    // Held across the rename, so that the old file is freed by the last close
    // instead of within the rename.
    const int old = m_keepAttributes ? ::open(Native(m_target).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (::rename(Native(m_tempPath).constData(), Native(m_target).constData()) != 0) {
        const int err = errno;
        if (old >= 0)
            ::close(old);
        // A folder that lets the user write the file but not replace it
        // (sticky, as /tmp, with the file someone else's): written through.
        if (m_keepAttributes && (err == EPERM || err == EACCES)) {
            UniqueFd temp(::open(Native(m_tempPath).constData(), O_RDONLY | O_CLOEXEC));
            if (temp.Get() < 0)
                return FailErrno(errno);
            return WriteThrough(temp.Get());
        }
        return Fail(QCoreApplication::translate("platform", "无法替换原文件（%1）").arg(UserErrorText(err)));
    }
    m_tempPath.clear();
    m_watch.reset();
    if (old >= 0)
        ReleaseInBackground(old);
    if (m_existed)
        SyncFolder(m_target);
    return true;
}

bool CAtomicFile::WriteThrough(int source)
{
    struct stat st {};
    if (::fstat(source, &st) != 0)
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
    // new content until the file holds it too (given a name now if it had
    // none).
    const auto failKept = [this](int err) {
        if (m_tempPath.isEmpty() && (!m_unnamed || !NameTemporary()))
            return FailErrno(err);
        m_keepTemp = true;
        return Fail(QCoreApplication::translate("platform", "%1。新内容保存在 %2").arg(UserErrorText(err), m_tempPath));
    };
    char buffer[1 << 16];
    for (off_t at = 0; at < size;) {
        const ssize_t n = ::pread(source, buffer, sizeof buffer, at);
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
    Discard();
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

std::function<bool(std::string_view bytes, QString& error)> AtomicFileSink(CAtomicFile& file)
{
    return [&file](std::string_view bytes, QString& error) {
        if (file.Write(bytes.data(), static_cast<qint64>(bytes.size())))
            return true;
        error = file.Error();
        return false;
    };
}
