// SPDX-License-Identifier: MIT
#include "tests/cli/cli_runner.h"

#include <gtest/gtest.h>

// These tests run the program without the simulated module. The version line is compared whole,
// newline included, so a new version number has to be entered here too.
TEST(CliBasics, HelpListsTheCommandsAndVersionPrintsIt)
{
    const CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("ports"));
    const CliRun version = RunCli({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("lumiq-cli 1.0\n"));
}

// Running it without arguments is no request for help: it ends with 2, like a wrong command.
TEST(CliBasics, UnknownCommandOrNoneIsAUsageError)
{
    const CliRun unknown = RunCli({QStringLiteral("frobnicate")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("unknown command"));
    EXPECT_EQ(RunCli({}).exitCode, 2);
}

TEST(CliBasics, PortsPrintsOneDevicePathPerLine)
{
    const CliRun ports = RunCli({QStringLiteral("ports")});
    EXPECT_EQ(ports.exitCode, 0);
    for (const QByteArray& line : ports.out.split('\n')) {
        // Splitting leaves an empty piece after the last newline, and a machine without ports
        // prints nothing at all.
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.startsWith("/dev/tty")) << line.constData();
    }
    EXPECT_EQ(RunCli({QStringLiteral("ports"), QStringLiteral("extra")}).exitCode, 2);
}
