// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>

class CUnlinkOnSignal;
class CWriteBack;

// Writes a file so that its old content is never lost: the new content goes
// to a temporary file in the same folder, which is flushed to disk (when
// there is an old file) and only then put in place of the file. Until Commit succeeds the file stays byte
// for byte as it was, and a file that is not committed (any failure, or an
// early return) leaves no temporary file behind.
//
// - The temporary file has no name (O_TMPFILE) until it is complete, where
//   the file system allows: then even a killed process leaves nothing. Where
//   it must have a name, it is removed on SIGINT, SIGTERM and SIGHUP, and
//   one left by a killed writer of the same file is removed at the next
//   Open (a temporary file whose writer still runs is kept: the writer holds
//   a lock on it).
// - A replacement is pushed towards the disk while it is written, so that
//   the flush before the rename has little left to do.
// - A path naming an open descriptor (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N) is written through that descriptor, from where it
//   stands: a file the shell opened is appended to, never replaced.
// - A symbolic link is followed and its target replaced (unless the name
//   itself is to be replaced, Links::ReplaceName).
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
    enum class Links {
        Follow,       // a symbolic link's target, every hard link's content, a device get the new content
        ReplaceName,  // the name gets a new file of its own, whatever it named before (not a folder)
    };
    enum class Temporary {
        Unnamed,  // where the file system has unnamed files; else named
        Named,    // always named, as on a file system without unnamed files
    };

    explicit CAtomicFile(Temporary temporary = Temporary::Unnamed);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool Open(const QString& path, Target target = Target::CreateOrReplace, Links links = Links::Follow);
    // A name for where the content goes until Commit (the temporary file, a
    // /proc/self/fd path for an unnamed one, or the file itself when it is
    // written directly), for a writer that can only open files by name;
    // Write is better: it keeps the write-back going.
    QString WritePath() const;
    // Appends to WritePath through the descriptor Open made.
    bool Write(const char* data, qint64 size);
    // Puts the content in place; false (with Error) when it could not.
    bool Commit();
    // Why the last call failed, in words for the user.
    QString Error() const { return m_error; }

private:
    bool Fail(const QString& error);
    bool FailErrno(int err);
    bool OpenDescriptor(int fd);
    bool CreateTemporary();
    bool NameTemporary();
    bool WriteThrough(int source);
    void Discard();

    Temporary m_temporary;
    QString m_target;     // the file to replace, links resolved
    QString m_tempPath;   // the named temporary file; empty while it has no name
    int m_fd = -1;
    bool m_direct = false;
    bool m_unnamed = false;
    bool m_existed = false;
    bool m_keepAttributes = false;
    bool m_mustExist = false;
    bool m_keepTemp = false;
    unsigned m_uid = 0, m_gid = 0, m_mode = 0;
    unsigned long m_links = 1;
    std::unique_ptr<CWriteBack> m_writeBack;  // for a replacement, which is flushed at Commit
    std::unique_ptr<CUnlinkOnSignal> m_watch;
    QString m_error;
};

// Replaces the content of the existing file `path` with `bytes` through
// CAtomicFile. Returns the reason of a failure, in words for the user; an
// empty result means success.
QString ReplaceFileAtomically(const QString& path, const QByteArray& bytes);

// Writes into `file` (which must outlive the result), for a text writer
// such as GbkTextFile: through the descriptor it holds.
std::function<bool(std::string_view bytes, QString& error)> AtomicFileSink(CAtomicFile& file);
