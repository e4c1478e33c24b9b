// SPDX-License-Identifier: MIT
#include "tests/cli/cli_runner.h"
#include "tests/common/pty_pair.h"

#include <gtest/gtest.h>

namespace {

QByteArray Frame(int lo, int hi)
{
    const char f[12] = {char(0xEE), 0x32, 0, 0, 0, 0, char(lo), char(hi), char(0xFF), char(0xFC), char(0xFF), char(0xFF)};
    return QByteArray(f, 12);
}

TEST(CliShow, SendsOneFrameAtTheGivenBaudRate)
{
    PtyPair pty;
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(), QStringLiteral("--baud"),
                               QStringLiteral("19200"), QStringLiteral("300")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(pty.Read(13), Frame(0x2C, 0x01));
    const termios t = pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
}

TEST(CliShow, DefaultBaudIs9600)
{
    PtyPair pty;
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(), QStringLiteral("65535")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(pty.Read(13), Frame(0xFF, 0xFF));
    const termios t = pty.LineSettings();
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
    ASSERT_GT(pty.FillLine(), 0);
    const CliRun run = RunCli({QStringLiteral("show"), QStringLiteral("--port"), pty.SlavePath(),
                               QStringLiteral("--write-timeout"), QStringLiteral("200"), QStringLiteral("1")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(pty.SlavePath().toLocal8Bit() + ": the port took no data for 200 ms"))
        << run.err.constData();
}

TEST(CliShow, BadArgumentsAreUsageErrors)
{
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
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(RunCli(args).exitCode, 2);
    }
}

}  // namespace
