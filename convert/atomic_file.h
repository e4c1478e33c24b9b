// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>

// Writes a file so that its old content is never lost: the new content goes
// to a temporary file in the same folder, which is flushed to disk (when
// there is an old file) and only then put in place of the file. Until Commit succeeds the file stays byte
// for byte as it was, and a file that is not committed (any failure, or an
// early return) leaves no temporary file behind.
//
// - A symbolic link is followed and its target replaced.
// - A file this user may not write (read-only, for example) is refused, as
//   opening it for writing would be, even though the folder would let the
//   rename through. The check is the kernel's own (access rights as the
//   effective user has them), so a privileged user passes it.
// - The new file takes the old one's permissions, and its owner and group
//   where this user may give them (the group alone where the owner cannot
//   be kept).
// - A file with several hard links is written through: once the temporary
//   file is complete its content is copied into the file itself, so every
//   name sees the new content; the temporary file is removed only after
//   that succeeded (and named in the error when it did not). So is a file
//   the folder does not let this user replace (a sticky folder such as /tmp
//   with someone else's file in it).
// - Something that is no regular file, such as a device, is written
//   directly: it cannot be replaced.
class CAtomicFile {
public:
    enum class Target {
        CreateOrReplace,  // the file may or may not exist yet
        ReplaceExisting,  // the file must exist; it is not brought back if it vanishes meanwhile
    };

    CAtomicFile() = default;
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool Open(const QString& path, Target target = Target::CreateOrReplace);
    // Where the content goes until Commit: the temporary file (or the file
    // itself when it is written directly). Writers that open files by name
    // open this one.
    QString WritePath() const { return m_writePath; }
    // Appends to WritePath through the descriptor Open made.
    bool Write(const char* data, qint64 size);
    // Puts the content in place; false (with Error) when it could not.
    bool Commit();
    // Why the last call failed, in words for the user.
    QString Error() const { return m_error; }

private:
    bool Fail(const QString& error);
    bool FailErrno(int err);
    bool WriteThrough();
    void Discard();

    QString m_target;     // the file to replace, links resolved
    QString m_writePath;  // the temporary file, or m_target when written directly
    int m_fd = -1;
    bool m_direct = false;
    bool m_existed = false;
    bool m_mustExist = false;
    bool m_keepTemp = false;
    unsigned m_uid = 0, m_gid = 0, m_mode = 0;
    unsigned long m_links = 1;
    QString m_error;
};

// Replaces the content of the existing file `path` with `bytes` through
// CAtomicFile. Returns the reason of a failure, in words for the user; an
// empty result means success.
QString ReplaceFileAtomically(const QString& path, const QByteArray& bytes);
