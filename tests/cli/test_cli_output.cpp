// SPDX-License-Identifier: MIT
// Where the exports' -o leads: a descriptor the shell opened is written
// through, never replaced; an interrupted export leaves nothing behind; the
// output never replaces a list it reads.
#include "tests/cli/cli_runner.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace export_fixtures;

namespace {

// Runs the built program through a shell, through RunCli or as a QProcess, and compares what its
// exports leave on disk or on standard output. The shell cases write into a file the shell has
// already opened, the list cases aim -o at the very file that --list names, and the signal cases
// stop an export half way. Folder listings after the shell and signal cases show that no extra
// file remains beside the expected ones.
QStringList Entries(const QString& folder)
{
    // Hidden brings in names that start with a dot and System such things as FIFOs and broken
    // links, so a leftover temporary file cannot escape the comparison. Sorting by name lets
    // callers compare with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A shell script around lumiq-cli ("$CLI") and the bytes it leaves in the file k.
struct ShellCase {
    const char* name;
    const char* script;  // run in the test's folder, which holds a.png (2 × 1)
    QByteArray expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }

// Two pixels in the default rgb565, low byte first: FC08 gives 08 FC and white gives FF FF.
const QByteArray kPixels = Bytes({0x08, 0xFC, 0xFF, 0xFF});

class CliOutputDescriptor : public ::testing::TestWithParam<ShellCase> {};

TEST_P(CliOutputDescriptor, IsWrittenThroughFromWhereItStands)
{
    TempDir dir;
    Save(dir, QStringLiteral("a.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    QProcessEnvironment env;
    env.insert(QStringLiteral("CLI"), QStringLiteral(LUMIQ_CLI_PATH));
    const CliRun run = RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QString::fromLatin1(GetParam().script)},
                                  env, dir.Path(QString()));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(TempDir::Read(dir.Path(QStringLiteral("k"))), GetParam().expected);
    EXPECT_EQ(Entries(dir.Path(QString())), (QStringList{QStringLiteral("a.png"), QStringLiteral("k")}));
}

// The >> cases start from KEEP, which would be lost if the output were truncated or replaced by a
// new file. The grouped case opens k with > instead, so the shared file position matters: H goes
// to offset 0, the four pixel bytes to 1 to 4 and T to 5. A descriptor opened afresh at offset 0
// would overwrite H.
INSTANTIATE_TEST_SUITE_P(
    Shells, CliOutputDescriptor,
    ::testing::Values(
        ShellCase{"AppendedStandardOutput", "printf KEEP > k; \"$CLI\" export-bin -o /dev/stdout a.png >> k",
                  "KEEP" + kPixels},
        ShellCase{"DashIsStandardOutput", "printf KEEP > k; \"$CLI\" export-bin -o - a.png >> k", "KEEP" + kPixels},
        ShellCase{"GroupedWithOtherOutput", "{ printf H; \"$CLI\" export-bin -o /dev/stdout a.png; printf T; } > k",
                  "H" + kPixels + "T"},
        ShellCase{"OtherDescriptor", "printf KEEP > k; \"$CLI\" export-bin -o /dev/fd/3 a.png 3>> k", "KEEP" + kPixels},
        ShellCase{"ProcSelfDescriptor", "printf KEEP > k; \"$CLI\" export-bin -o /proc/self/fd/1 a.png >> k",
                  "KEEP" + kPixels},
        ShellCase{"IndexToStandardOutput", "printf 'KEEP\\n' > k; \"$CLI\" export-index -o - a.png >> k",
                  "KEEP\n<Images BaseAddress=\"0X00B00000\">\r\n<Image ID=\"0\" RelativePath=\"a.png\" Width=\"2\" "
                  "Height=\"1\" OffsetAddress=\"0X00000000\"/>\r\n</Images>"},
        // The header names a.png by its full path: only what came before is compared.
        ShellCase{"HeaderToStandardOutput",
                  "printf KEEP > k; \"$CLI\" export-header -o - a.png >> k; head -c 4 k > k2; mv k2 k", "KEEP"}),
    CaseName());

TEST(CliOutput, DashWritesToStandardOutput)
{
    TempDir dir;
    const QString pic = Save(dir, QStringLiteral("two.png"), Picture(2, 1, {kOrange, kWhite}), "PNG");
    const CliRun run = RunCli({QStringLiteral("export-bin"), QStringLiteral("-o"), QStringLiteral("-"), pic});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.out, kPixels);
    EXPECT_FALSE(QFile::exists(QStringLiteral("-")));
}

struct CommandCase {
    const char* name;
    const char* command;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

const CommandCase kCommands[] = {{"Index", "export-index"}, {"Binary", "export-bin"}, {"Header", "export-header"}};

class CliOutputIntoAList : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CliOutputIntoAList, IsRefusedAndTheListKept)
{
    TempDir dir;
    const QString a = Save(dir, QStringLiteral("a.png"), Gradient(4, 3), "PNG");
    const QString list = dir.Write(QStringLiteral("list.txt"), a.toUtf8() + '\n');
    ASSERT_TRUE(QFile::link(list, dir.Path(QStringLiteral("list-link.txt"))));
    // The link has another path but leads to the same file, so comparing the two path strings
    // would miss it.
    for (const QString& out : {list, dir.Path(QStringLiteral("list-link.txt"))}) {
        const CliRun run =
            RunCli({QString::fromLatin1(GetParam().command), QStringLiteral("--list"), list, QStringLiteral("-o"), out});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("it is the list file")) << run.err.constData();
        EXPECT_EQ(TempDir::Read(list), a.toUtf8() + '\n');
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CliOutputIntoAList, ::testing::ValuesIn(kCommands), CaseName());

struct SignalCase {
    const char* name;
    int sig;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class CliOutputInterrupted : public ::testing::TestWithParam<SignalCase> {};

// The export stops at a picture that is a FIFO, which the test opens only
// once the export reads it: by then its temporary file exists.
TEST_P(CliOutputInterrupted, LeavesNoTemporaryFileAndThePreviousExport)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("in"))));
    ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("out"))));
    const QString a = Save(dir, QStringLiteral("in/a.png"), Gradient(64, 64), "PNG");
    const QString fifo = dir.Path(QStringLiteral("in/b.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString out = dir.Write(QStringLiteral("out/out.bin"), "the previous export");

    QProcess cli;
    cli.start(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("export-bin"), QStringLiteral("-o"), out, a, fifo});
    ASSERT_TRUE(cli.waitForStarted());
    int writer = -1;
    // Opening a FIFO for writing without blocking fails until some process has it open for
    // reading, so success tells that the export has reached b.png. 2000 tries 10 ms apart give it
    // about 20 seconds.
    for (int i = 0; i < 2000 && writer < 0; ++i) {
        writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0)
            QThread::msleep(10);
    }
    ASSERT_GE(writer, 0) << "the export never read the FIFO";
    ::kill(static_cast<pid_t>(cli.processId()), GetParam().sig);
    // The writer is still open here and sends nothing, so the export cannot reach the end of the
    // FIFO and finish by itself before the signal ends it.
    EXPECT_TRUE(cli.waitForFinished(20000));
    ::close(writer);
    // CrashExit is what QProcess reports for a process ended by a signal; an export that caught it
    // and returned an exit code would fail here.
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(Entries(dir.Path(QStringLiteral("out"))), QStringList{QStringLiteral("out.bin")});
    EXPECT_EQ(TempDir::Read(out), QByteArray("the previous export"));
}

// SIGKILL cannot be caught, so in that case the lack of leftovers cannot come from a handler that
// deletes the temporary file.
INSTANTIATE_TEST_SUITE_P(Signals, CliOutputInterrupted,
                         ::testing::Values(SignalCase{"Interrupt", SIGINT}, SignalCase{"Terminate", SIGTERM},
                                           SignalCase{"HangUp", SIGHUP}, SignalCase{"Kill", SIGKILL}),
                         CaseName());

}  // namespace
