// SPDX-License-Identifier: MIT
// The atomic file's temporary: never left behind by an interrupted or killed
// writer, never taken from a writer that still runs; and names of open
// descriptors written through the descriptor.
#include "convert/atomic_file.h"
#include "tests/common/case_name.h"
#include "tests/common/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Hidden and system entries are listed too, so a temporary whose name starts with a dot is
// counted. The order is by name, which lets tests compare the result with a fixed list.
QStringList Entries(const TempDir& dir)
{
    return QDir(dir.Path(QString())).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
}

// A child process that opens `target` through CAtomicFile, writes part of
// the new content and waits to be ended; Start returns once it has written.
class InterruptedWriter {
public:
    // Forks and returns once the child has reported one byte through the pipe: '1' if both Open
    // and Write succeeded. When pipe() or fork() fails, Started() stays false, so callers must
    // check it before calling End().
    InterruptedWriter(const QString& target, CAtomicFile::Temporary temporary)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            // This object exists in the child alone, and the endless pause below keeps its
            // destructor from running. Whatever clears the temporary must therefore happen as the
            // signal ends the process.
            CAtomicFile file(temporary);
            const bool ok = file.Open(target) && file.Write("half of the new", 15);
            const char state = ok ? '1' : '0';
            (void)!::write(ready[1], &state, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char state = '0';
        // The parent has closed its own write end by now, so a child that dies early makes read()
        // return 0 instead of blocking for good. A failed fork stops at the first test and reads
        // nothing.
        m_started = m_pid > 0 && ::read(ready[0], &state, 1) == 1 && state == '1';
        ::close(ready[0]);
    }
    // Covers a test that returns early on a failed assertion: the paused child is killed and
    // reaped. The check for m_pid > 0 matters because kill() with -1 signals every process the
    // user may signal.
    ~InterruptedWriter()
    {
        if (m_pid > 0 && !m_ended)
            End(SIGKILL);
    }
    bool Started() const { return m_started; }
    // Sends `sig` and waits for the end; the signal that ended it.
    int End(int sig)
    {
        ::kill(m_pid, sig);
        // waitpid() blocks until the child is gone, so a caller that lists the directory after
        // End() sees its final state.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // Once reaped, the process id may be given to another process, so the destructor must not
        // signal it again.
        m_ended = true;
        // A child that exits normally gives 0, which equals none of the signals used here. A
        // handler that merely called exit() would thus fail the comparison in the test.
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

private:
    pid_t m_pid = -1;
    bool m_started = false;
    bool m_ended = false;
};

// One row of the signal tests: which signal ends the writer, and with which kind of temporary.
struct SignalCase {
    const char* name;
    int sig;
    CAtomicFile::Temporary temporary;
    bool leftUntilNextRun;  // a named temporary cannot be removed by a process killed outright
};

// googletest finds this by argument lookup and prints the case's name in messages in place of its
// raw bytes.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

using Temp = CAtomicFile::Temporary;
// Four signals crossed with two kinds of temporary. SIGKILL cannot be caught, so KillNamed is the
// one row that expects a leftover.
const SignalCase kSignalCases[] = {
    {"InterruptUnnamed", SIGINT, Temp::Unnamed, false}, {"TerminateUnnamed", SIGTERM, Temp::Unnamed, false},
    {"HangUpUnnamed", SIGHUP, Temp::Unnamed, false},    {"KillUnnamed", SIGKILL, Temp::Unnamed, false},
    {"InterruptNamed", SIGINT, Temp::Named, false},     {"TerminateNamed", SIGTERM, Temp::Named, false},
    {"HangUpNamed", SIGHUP, Temp::Named, false},        {"KillNamed", SIGKILL, Temp::Named, true},
};

class AtomicFileSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(AtomicFileSignal, LeavesNoTemporaryAndThePreviousFileByteForByte)
{
    const SignalCase& c = GetParam();
    TempDir dir;
    const QString target = dir.Write(QStringLiteral("out.bin"), "the previous export");
    InterruptedWriter writer(target, c.temporary);
    ASSERT_TRUE(writer.Started());
    EXPECT_EQ(writer.End(c.sig), c.sig) << "the signal ends the writer as it would have";
    EXPECT_EQ(TempDir::Read(target), QByteArray("the previous export"));
    // Two entries are out.bin and the abandoned temporary.
    if (c.leftUntilNextRun)
        EXPECT_EQ(Entries(dir).size(), 2) << Entries(dir).join(u' ').toStdString();
    else
        EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("out.bin")});

    // The next writer of the same file clears what a killed one left.
    CAtomicFile next(c.temporary);
    ASSERT_TRUE(next.Open(target)) << next.Error().toStdString();
    ASSERT_TRUE(next.Write("new", 3));
    ASSERT_TRUE(next.Commit()) << next.Error().toStdString();
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("out.bin")});
    EXPECT_EQ(TempDir::Read(target), QByteArray("new"));
}

INSTANTIATE_TEST_SUITE_P(Signals, AtomicFileSignal, ::testing::ValuesIn(kSignalCases), CaseName());

TEST(AtomicFile, ATemporaryFileWhoseWriterStillRunsIsNotTakenForStale)
{
    TempDir dir;
    const QString target = dir.Write(QStringLiteral("out.bin"), "old");
    // Both writers live in this one process and have the same target, so their temporaries must
    // get different names.
    CAtomicFile first(CAtomicFile::Temporary::Named), second(CAtomicFile::Temporary::Named);
    ASSERT_TRUE(first.Open(target));
    ASSERT_TRUE(first.Write("first", 5));
    ASSERT_TRUE(second.Open(target));
    ASSERT_TRUE(second.Write("second", 6));
    // The target and one temporary for each of the two open writers: the second Open() removed
    // nothing of the first's.
    EXPECT_EQ(Entries(dir).size(), 3);
    ASSERT_TRUE(first.Commit()) << first.Error().toStdString();
    EXPECT_EQ(TempDir::Read(target), QByteArray("first"));
    // The later commit wins: it replaces the content the first has just put there.
    ASSERT_TRUE(second.Commit()) << second.Error().toStdString();
    EXPECT_EQ(TempDir::Read(target), QByteArray("second"));
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("out.bin")});
}

TEST(AtomicFile, AFileOfTheSameNameThatIsNotATemporaryIsKept)
{
    TempDir dir;
    const QString target = dir.Write(QStringLiteral("out.bin"), "old");
    // Shaped like a temporary's name for this target, a dot in front and six characters behind, so
    // the name alone must not be enough to have it deleted.
    dir.Write(QStringLiteral(".out.bin.XYZ123"), "someone's own file");
    CAtomicFile file(CAtomicFile::Temporary::Named);
    ASSERT_TRUE(file.Open(target));
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral(".out.bin.XYZ123"))), QByteArray("someone's own file"));
}

// How a test names descriptor `fd` of its own process.
struct DescriptorName {
    const char* name;
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    // Only LinkToDevFd uses `dir`, to have a place for its link.
    QString (*path)(int fd, const TempDir& dir);
};

void PrintTo(const DescriptorName& c, std::ostream* os) { *os << c.name; }

const DescriptorName kDescriptorNames[] = {
    {"DevFd", [](int fd, const TempDir&) { return QStringLiteral("/dev/fd/%1").arg(fd); }},
    {"ProcSelfFd", [](int fd, const TempDir&) { return QStringLiteral("/proc/self/fd/%1").arg(fd); }},
    {"ProcPidFd", [](int fd, const TempDir&) { return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd); }},
    {"DoubledSlashes", [](int fd, const TempDir&) { return QStringLiteral("//dev//fd//%1").arg(fd); }},
    {"LinkToDevFd",
     [](int fd, const TempDir& dir) {
         const QString link = dir.Path(QStringLiteral("link"));
         QFile::link(QStringLiteral("/dev/fd/%1").arg(fd), link);
         return link;
     }},
};

class AtomicFileDescriptor : public ::testing::TestWithParam<DescriptorName> {};

TEST_P(AtomicFileDescriptor, IsAppendedToWhereItStandsNotReplaced)
{
    TempDir dir;
    const QString kept = dir.Write(QStringLiteral("k"), "KEEP");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &before), 0);
    const int fd = ::open(QFile::encodeName(kept).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The descriptor is opened without O_APPEND, so its offset alone decides where writes land. At
    // offset 0 the export would overwrite KEEP.
    ASSERT_EQ(::lseek(fd, 0, SEEK_END), 4);

    CAtomicFile file;
    ASSERT_TRUE(file.Open(GetParam().path(fd, dir))) << file.Error().toStdString();
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit()) << file.Error().toStdString();
    // The descriptor goes on where the export ended, in the same file.
    ASSERT_EQ(::write(fd, "T", 1), 1);
    ::close(fd);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(kept).constData(), &after), 0);
    // An unchanged inode shows the file was written in place, not swapped for a new one by a
    // rename.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // KEEP fills offsets 0 to 3, the export 4 to 6, and T lands at 7 because the export moved the
    // offset of `fd` itself.
    EXPECT_EQ(TempDir::Read(kept), QByteArray("KEEPnewT"));
}

INSTANTIATE_TEST_SUITE_P(Names, AtomicFileDescriptor, ::testing::ValuesIn(kDescriptorNames), CaseName());

TEST(AtomicFile, ALargeReplacementFlushedWhileWrittenIsCompleteAndAlone)
{
    // Beyond the blocks after which write-back and flushes start.
    TempDir dir;
    const QString target = dir.Write(QStringLiteral("out.bin"), "old");
    QByteArray block(1 << 20, '\0');
    CAtomicFile file;
    ASSERT_TRUE(file.Open(target));
    for (int i = 0; i < 80; ++i) {
        // Each 1 MiB block carries its own index, so a lost or misplaced block shows in the check
        // of first bytes below.
        block.fill(static_cast<char>(i));
        ASSERT_TRUE(file.Write(block.constData(), block.size()));
    }
    ASSERT_TRUE(file.Commit()) << file.Error().toStdString();
    const QByteArray written = TempDir::Read(target);
    // 80 << 20 is 83886080 bytes, which still fits an int.
    ASSERT_EQ(written.size(), 80 << 20);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(written.at(qsizetype{i} << 20), static_cast<char>(i));
    EXPECT_EQ(Entries(dir), QStringList{QStringLiteral("out.bin")});
}

TEST(AtomicFile, ADescriptorThatIsNotOpenIsAnError)
{
    CAtomicFile file;
    // Relies on the test process not having a descriptor 987 open.
    EXPECT_FALSE(file.Open(QStringLiteral("/dev/fd/987")));
    EXPECT_FALSE(file.Error().isEmpty());
}

}  // namespace

namespace {

// Links::ReplaceName: whatever the name held, it gets a file of its own.
struct NameCase {
    const char* name;
    // Returns whether the link was made, so a file system that refuses it fails the test at once.
    bool (*make)(const QString& name, const QString& other);  // makes `name` lead to `other`
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class AtomicFileReplaceName : public ::testing::TestWithParam<NameCase> {};

TEST_P(AtomicFileReplaceName, GivesTheNameAFileOfItsOwnAndLeavesTheOtherAlone)
{
    TempDir dir;
    const QString other = dir.Write(QStringLiteral("other"), "someone else's");
    const QString name = dir.Path(QStringLiteral("0.png"));
    ASSERT_TRUE(GetParam().make(name, other));
    CAtomicFile file;
    ASSERT_TRUE(file.Open(name, CAtomicFile::Target::CreateOrReplace, CAtomicFile::Links::ReplaceName));
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit()) << file.Error().toStdString();
    EXPECT_EQ(TempDir::Read(name), QByteArray("new"));
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    // Writing through a symbolic or hard link, instead of replacing the name, would change this
    // content.
    EXPECT_EQ(TempDir::Read(other), QByteArray("someone else's"));
    // Also catches a followed dangling link, which would create other.gone as a third entry.
    EXPECT_EQ(Entries(dir), (QStringList{QStringLiteral("0.png"), QStringLiteral("other")}));
}

INSTANTIATE_TEST_SUITE_P(
    Names, AtomicFileReplaceName,
    ::testing::Values(NameCase{"SymbolicLink", [](const QString& n, const QString& o) { return QFile::link(o, n); }},
                      NameCase{"DanglingLink",
                               [](const QString& n, const QString& o) { return QFile::link(o + QLatin1String(".gone"), n); }},
                      NameCase{"HardLink",
                               [](const QString& n, const QString& o) {
                                   // As with QFile::link, the existing file comes first and the
                                   // new name second.
                                   return ::link(QFile::encodeName(o).constData(), QFile::encodeName(n).constData()) == 0;
                               }}),
    CaseName());

}  // namespace
