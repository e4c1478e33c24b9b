// SPDX-License-Identifier: MIT
// lumiq's own command line, run as a user runs it: --help and --version
// print and end without a window, and Qt reads none of the arguments.
// Every run names a Qt platform that does not exist, so that any run that
// tries to open the window fails at once instead of showing one.
#include "tests/package/cli_options.h"
#include "tests/package/program_run.h"

#include <gtest/gtest.h>

namespace {

const QString kApp = QStringLiteral(LUMIQ_APP_PATH);

ProgramRun RunApp(const QStringList& args)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    return RunProgram(kApp, args, env);
}

// True when the run went as far as opening the window (and failed there
// for want of the platform).
bool TriedTheWindow(const ProgramRun& run) { return run.exitCode != 0 && run.err.contains("no-such-platform"); }

}  // namespace

TEST(AppCommandLine, HelpPrintsTheUsageWithoutAWindow)
{
    const ProgramRun run = RunApp({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.startsWith("Usage: lumiq [--lang zh|en] [--list FILE] [PICTURE...]\n")) << run.out.constData();
    EXPECT_EQ(run.err, QByteArray());
}

TEST(AppCommandLine, VersionPrintsTheProjectsVersionWithoutAWindow)
{
    for (const QStringList& args : {QStringList{QStringLiteral("--version")},
                                    QStringList{QStringLiteral("a.png"), QStringLiteral("--version")}}) {
        const ProgramRun run = RunApp(args);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(run.out, QByteArray("lumiq " LUMIQ_VERSION "\n"));
        EXPECT_EQ(run.err, QByteArray());
    }
    // The same version as lumiq-cli's.
    EXPECT_EQ(RunProgram(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("--version")}).out, QByteArray("lumiq-cli " LUMIQ_VERSION "\n"));
}

TEST(AppCommandLine, AfterTheEndOfOptionsHelpIsAPictureAndTheWindowOpens)
{
    const ProgramRun run = RunApp({QStringLiteral("--"), QStringLiteral("--help")});
    EXPECT_TRUE(TriedTheWindow(run)) << run.exitCode << " " << run.out.constData() << run.err.constData();
    EXPECT_EQ(run.out, QByteArray());
}

TEST(AppCommandLine, QtReadsNoArgument)
{
    // Read by Qt, "-platform offscreen" would open the window on a platform
    // that exists, and "-reverse" would be no picture.
    for (const QStringList& args :
         {QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")},
          QStringList{QStringLiteral("--"), QStringLiteral("-platform"), QStringLiteral("offscreen")}}) {
        const ProgramRun run = RunApp(args);
        EXPECT_TRUE(TriedTheWindow(run)) << qPrintable(args.join(u' ')) << ": " << run.exitCode << " " << run.err.constData();
    }
}

TEST(AppCommandLine, ManualPageListsTheOptionsTheHelpPrints)
{
    const QSet<QString> printed = OptionNamesIn(QString::fromUtf8(RunApp({QStringLiteral("--help")}).out));
    const QSet<QString> listed = ReadManPage(QStringLiteral(LUMIQ_MAN_DIR "/lumiq.1")).value(QStringLiteral("OPTIONS/")).options;
    EXPECT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed, listed) << "lumiq --help: " << qPrintable(Listed(printed)) << "\nlumiq(1): " << qPrintable(Listed(listed));
}

TEST(AppCommandLine, LangTakesZhOrEnOnly)
{
    for (const char* wrong : {"--lang=fr", "--lang"}) {
        const ProgramRun run = RunApp({QString::fromLatin1(wrong)});
        EXPECT_EQ(run.exitCode, 2) << wrong;
        EXPECT_TRUE(run.err.startsWith("lumiq: --lang ")) << wrong << ": " << run.err.constData();
        EXPECT_FALSE(TriedTheWindow(run)) << wrong;
    }
    // A right one goes on to the window.
    EXPECT_TRUE(TriedTheWindow(RunApp({QStringLiteral("--lang"), QStringLiteral("en")})));
}
