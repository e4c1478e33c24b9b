// SPDX-License-Identifier: MIT
#include "tests/cli/cli_runner.h"
#include "tests/common/pty_pair.h"

#include "tests/common/temp_dir.h"

#include <QProcess>
#include <QThread>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Runs the `show` command against pseudo-terminals and checks the bytes that arrive, the speed set
// on the line, the messages and the exit codes. Most tests hand their arguments to RunCli and look
// at the finished run. The signal tests hold a QProcess instead, because they need the process id
// while the command still runs: StartStalledShow fills the line so that the command blocks, and
// MarkedExclusive and Lockable then look at the line from outside. Exit code 0 is success, 1 a
// port that failed and 2 a usage error.
QByteArray Frame(int lo, int hi)
{
    // The picture number is in bytes 6 and 7, low byte first: 300 is 0x012C and gives 0x2C, 0x01.
    // The casts are needed because braces refuse a narrowing int. The length is passed on the next
    // line because the frame holds zeros; measured as a C string it would end after two bytes.
    const char f[12] = {char(0xEE), 0x32, 0, 0, 0, 0, char(lo), char(hi), char(0xFF), char(0xFC), char(0xFF), char(0xFF)};
    return QByteArray(f, 12);
}

TEST(CliShow, SendsOneFrameAtTheGivenBaudRate)
{
    PtyPair pty;
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(), QStringLiteral("--baud"),
                               QStringLiteral("19200"), QStringLiteral("300")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // Asks for one byte more than a frame has, so anything sent after the 12 bytes breaks the
    // equality.
    EXPECT_EQ(pty.Read(13), Frame(0x2C, 0x01));
    const termios t = pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
}

TEST(CliShow, DefaultBaudIs9600)
{
    PtyPair pty;
    // 65535 is the largest number two bytes hold; 65536 is among the usage errors in
    // BadArgumentsAreUsageErrors.
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(), QStringLiteral("65535")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(pty.Read(13), Frame(0xFF, 0xFF));
    const termios t = pty.LineSettings();
    // Linux opens a new pseudo-terminal at 38400 baud, so 9600 is not simply the kernel's own
    // default.
    EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
}

TEST(CliShow, MissingPortFailsWithTheSystemsText)
{
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), QStringLiteral("/dev/lumiq-no-such-port"),
                               QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("/dev/lumiq-no-such-port: No such file or directory")) << run.err.constData();
}

// An adapter that takes no data: the command gives up with a clear message
// instead of hanging.
TEST(CliShow, StalledPortFailsAfterTheWriteTimeout)
{
    PtyPair pty;
    // Without a full line the 12 bytes would fit in the driver's buffer and the command would
    // succeed, so the test stops here if filling fails.
    ASSERT_GT(pty.FillLine(), 0);
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(),
                               QStringLiteral("--write-timeout"), QStringLiteral("200"), QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(pty.SlavePath().toLocal8Bit() + ": the port took no data for 200 ms"))
        << run.err.constData();
}

// Picture 7 at `rate` over the line.
CliRun ShowAtBaud(const PtyPair& pty, const char* rate)
{
    return RunCli({QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(), QStringLiteral("--baud"),
                   QString::fromLatin1(rate), QStringLiteral("7")});
}

TEST(CliShow, BaudIsOneOfTheWindowsRatesAsWritten)
{
    // The rate's text is paired with its termios constant because POSIX does not promise that
    // B9600 has the value 9600.
    const std::pair<const char*, speed_t> taken[] = {
        {"1200", B1200}, {"2400", B2400}, {"4800", B4800}, {"9600", B9600}, {"19200", B19200}};
    for (const auto& [rate, speed] : taken) {
        SCOPED_TRACE(rate);
        // A new line for each rate, so that a speed left by the round before cannot pass for this
        // one's.
        PtyPair pty;
        const CliRun run = ShowAtBaud(pty, rate);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(pty.Read(13), Frame(7, 0));
        const termios t = pty.LineSettings();
        EXPECT_EQ(cfgetospeed(&t), speed);
    }
    // Rates termios knows but the window does not offer, and the offered
    // ones as a script might mistype them.
    const char* refused[] = {"1800", "600", "38400", "115200", " 9600", "9600 ", "09600", "+9600", "9600.0", ""};
    // Forms such as " 9600", "09600" and "+9600" would pass an ordinary number conversion; they
    // are refused because the text itself has to match an offered rate.
    for (const char* rate : refused) {
        SCOPED_TRACE(rate);
        PtyPair pty;
        const CliRun run = ShowAtBaud(pty, rate);
        EXPECT_EQ(run.exitCode, 2) << run.err.constData();
        EXPECT_TRUE(run.err.contains("bad baud rate")) << run.err.constData();
    }
}

// A bare name is looked up in /dev: the message names the device tried.
TEST(CliShow, MessageNamesTheDeviceTried)
{
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), QStringLiteral("lumiq-no-such-port"),
                               QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 1);
    // The program's prefix is part of the match, so the full path has to follow it directly.
    EXPECT_TRUE(run.err.contains("lumiq-cli: /dev/lumiq-no-such-port: No such file or directory")) << run.err.constData();
}

TEST(CliShow, WhatIsNotATerminalLineIsRefused)
{
    TempDir dir;
    const QString plain = dir.Write(QStringLiteral("plain"), "x");
    // /dev/ptmx is the hard case: on Linux a pseudo-terminal's master answers terminal queries
    // too, so isatty alone would let it through.
    for (const QString& device : {plain, QStringLiteral("/dev/ptmx"), QStringLiteral("/dev/null")}) {
        SCOPED_TRACE(device.toStdString());
        const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), device, QStringLiteral("1")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(device.toLocal8Bit() + ": not a serial port (not a terminal line)")) << run.err.constData();
    }
    // The refusal has to come before any write: the file still holds its one byte, neither
    // truncated nor followed by a frame.
    EXPECT_EQ(TempDir::Read(plain), QByteArray("x"));
}

// Whether the line is marked exclusive: a normal user is refused the open,
// root may look at the flag.
bool MarkedExclusive(const QString& device)
{
    // O_NOCTTY keeps the line from becoming the test's controlling terminal, and O_NONBLOCK keeps
    // the open from waiting for a carrier.
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    // An exclusive line refuses the open with EBUSY; a failure for another reason does not count
    // as marked.
    if (fd < 0)
        return errno == EBUSY;
    int held = 0;
    const bool asked = ::ioctl(fd, TIOCGEXCL, &held) == 0;
    ::close(fd);
    // A flag that could not be read counts as held, so a check for release fails rather than
    // passing by accident.
    return !asked || held != 0;
}

// Tries the lock without waiting, through an open of its own. flock locks belong to the open file,
// so one still held through another open makes this fail. The result is also false when the open
// itself is refused, and closing gives the lock back.
bool Lockable(const QString& device)
{
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

// Starts `show` on a stalled line and waits until it holds the line; the
// command then waits for the driver (a minute, longer than the test).
bool StartStalledShow(QProcess& process, const PtyPair& pty)
{
    // The line is filled before the start; otherwise the frame would go out at once and the
    // command could end before the loop below sees it hold the line. Failures are returned as
    // false because gtest's ASSERT macros need a void function.
    if (pty.FillLine() <= 0)
        return false;
    process.start(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(),
                                                   QStringLiteral("--write-timeout"), QStringLiteral("60000"),
                                                   QStringLiteral("1")});
    if (!process.waitForStarted())
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Exclusive mode is the sign, visible from outside, that the command has the line. A signal
    // sent before that would not test the release. The wait is limited to 30 seconds.
    while (!MarkedExclusive(pty.SlavePath())) {
        if (std::chrono::steady_clock::now() > deadline || process.state() != QProcess::Running)
            return false;
        QThread::msleep(5);
    }
    return true;
}

// Interrupted or killed while it holds the line, the command clears the
// line's exclusive mode and drops its lock, then ends by the signal.
TEST(CliShow, StopSignalsReleaseThePort)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        PtyPair pty;
        // Declared after the pty and so destroyed first: a command still running when an assertion
        // ends the test is killed before its line goes away.
        QProcess process;
        // Going on after a failure would be harmful: processId() is 0 when nothing runs, and kill
        // with 0 signals the test's own process group.
        ASSERT_TRUE(StartStalledShow(process, pty));
        ASSERT_EQ(::kill(static_cast<pid_t>(process.processId()), signal), 0);
        ASSERT_TRUE(process.waitForFinished(30000));
        // QProcess reports death by a signal as CrashExit with the signal's number as the exit
        // code. A command that caught the signal and called exit would show NormalExit.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(process.exitCode(), signal);
        // The exclusive flag belongs to the line and not to a descriptor, so it can outlast the
        // process while the pair stays open.
        EXPECT_FALSE(MarkedExclusive(pty.SlavePath()));
        EXPECT_TRUE(Lockable(pty.SlavePath()));
        // The stop is silent: neither the write timeout nor a failed write is reported on the way
        // out.
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
    }
}

// Started with hang-ups ignored (nohup), the command keeps ignoring them: a
// hang-up followed by a termination ends it by the termination. (A caught
// hang-up would be taken first: the lower signal is delivered first.)
TEST(CliShow, HangUpIgnoredAtTheStartStaysIgnored)
{
    PtyPair pty;
    QProcess process;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    // An ignored signal stays ignored across fork and exec, while a handler is reset, so the test
    // ignores SIGHUP itself for the time of the start.
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &previous), 0);
    // Kept in a variable and asserted after the restore: a failed assertion at this point would
    // leave SIGHUP ignored for the tests that follow.
    const bool started = StartStalledShow(process, pty);
    ::sigaction(SIGHUP, &previous, nullptr);
    ASSERT_TRUE(started);
    const auto pid = static_cast<pid_t>(process.processId());
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), SIGTERM);
    EXPECT_FALSE(MarkedExclusive(pty.SlavePath()));
}

TEST(CliShow, BadArgumentsAreUsageErrors)
{
    // /dev/null exists but is no terminal line, so a command that got as far as opening it would
    // exit with 1. The expected 2 thus shows that the arguments are judged before the device is
    // touched.
    const QString p = QStringLiteral("/dev/null");
    const std::vector<QStringList> cases = {
        {QStringLiteral("show"), QStringLiteral("1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("65536")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("-1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("x")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("--baud"), QStringLiteral("12345"), QStringLiteral("1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("--baud"), QStringLiteral("115200"), QStringLiteral("1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("1"), QStringLiteral("2")},
        {QStringLiteral("show"), QStringLiteral("--port")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("--write-timeout"), QStringLiteral("0"), QStringLiteral("1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("--write-timeout"), QStringLiteral("x"), QStringLiteral("1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("--write-timeout"), QStringLiteral(" 200"), QStringLiteral("1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral(" 1")},
        {QStringLiteral("show"), QStringLiteral("--port"), p, QStringLiteral("+1")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(RunCli(args).exitCode, 2);
    }
}

}  // namespace
