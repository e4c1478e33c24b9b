// SPDX-License-Identifier: MIT
// The manual pages against what the programs print about themselves: a
// command or option added, renamed or dropped on one side only fails here,
// naming it.
#include "tests/package/cli_options.h"
#include "tests/package/program_run.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Holds three manual pages against the output of the built programs and one header of the
// simulated module, comparing lists of names in both directions. ReadManPage turns a page into a
// map whose keys are a section heading, a slash and a subsection, and the tests take option sets
// and text lines from its entries. The names to compare with come from running a program with its
// help or version option and picking them out of what it prints. A section absent from the map
// comes back from value() as an empty one, with no options and no text.
const QString kCliPage = QStringLiteral(LUMIQ_MAN_DIR "/lumiq-cli.1");
const QString kAppPage = QStringLiteral(LUMIQ_MAN_DIR "/lumiq.1");
const QString kSimSerialPage = QStringLiteral(LUMIQ_MAN_DIR "/lumiq-sim-serial.1");
// Prefix of the keys for single commands. The prefix alone, with nothing after the slash, is the
// key of the section itself and not of a command.
const QString kCommands = QStringLiteral("COMMANDS/");

// Fails with one line per option that only one side names.
void ExpectSameOptions(const QString& what, const QSet<QString>& printed, const QSet<QString>& listed,
                       const QString& helpCommand)
{
    // Two set differences, one for each direction, so an option on both sides is silent and two
    // empty sets pass. ADD_FAILURE does not end the test, so one run reports every mismatch; a set
    // has no fixed order, so neither do the messages.
    for (const QString& option : printed - listed)
        ADD_FAILURE() << qPrintable(helpCommand) << " prints " << qPrintable(option) << ", but lumiq-cli(1) does not list it for "
                      << qPrintable(what);
    for (const QString& option : listed - printed)
        ADD_FAILURE() << "lumiq-cli(1) lists " << qPrintable(option) << " for " << qPrintable(what) << ", but "
                      << qPrintable(helpCommand) << " does not print it";
}

}  // namespace

TEST(ManualPages, DescribeEveryCommandTheHelpLists)
{
    const QStringList commands = CliCommandNames();
    ASSERT_FALSE(commands.isEmpty()) << "lumiq-cli --help lists no commands";
    const QMap<QString, ManSection> page = ReadManPage(kCliPage);
    // Stops here on an unreadable page; going on would report each command as lacking a section
    // and hide the real cause.
    ASSERT_FALSE(page.isEmpty()) << "cannot read " << qPrintable(kCliPage);
    for (const QString& command : commands)
        EXPECT_TRUE(page.contains(kCommands + command))
            << "lumiq-cli --help lists " << qPrintable(command) << ", but lumiq-cli(1) has no section for it";
    for (const QString& key : page.keys()) {
        // The bare section key is skipped, since cutting off the prefix would leave an empty
        // command name that the help cannot list.
        if (key.startsWith(kCommands) && key != kCommands) {
            EXPECT_TRUE(commands.contains(key.mid(kCommands.size())))
                << "lumiq-cli(1) describes " << qPrintable(key.mid(kCommands.size())) << ", which lumiq-cli --help does not list";
        }
    }
}

TEST(ManualPages, ListTheOptionsEachCommandsHelpPrints)
{
    const QMap<QString, ManSection> page = ReadManPage(kCliPage);
    for (const QString& command : CliCommandNames()) {
        SCOPED_TRACE(command.toStdString());
        const ProgramRun help = RunProgram(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("help"), command});
        // Ends the whole test at the first command whose help fails, because output from a failed
        // run would show up as options missing from the help.
        ASSERT_EQ(help.exitCode, 0) << help.err.constData();
        ExpectSameOptions(command, OptionNamesIn(QString::fromUtf8(help.out)), page.value(kCommands + command).options,
                          QStringLiteral("lumiq-cli help ") + command);
    }
}

TEST(ManualPages, GiveEachCommandItsExitStatusAndAnExample)
{
    const QMap<QString, ManSection> page = ReadManPage(kCliPage);
    for (const QString& command : CliCommandNames()) {
        const QStringList text = page.value(kCommands + command).text;
        // The pattern is anchored, so a line of the section's text has to begin with the status; a
        // mention in mid-sentence does not count.
        EXPECT_FALSE(text.filter(QRegularExpression(QStringLiteral("^Exit status: 0"))).isEmpty())
            << "lumiq-cli(1) gives no exit status for " << qPrintable(command);
        // A space or the end of the line must follow the name, so for a command "foo" the line
        // "lumiq-cli foo-bar x" does not count, while "lumiq-cli foo" and "lumiq-cli foo x" do.
        // The name is escaped to be matched literally.
        EXPECT_FALSE(text.filter(QRegularExpression(QStringLiteral("^lumiq-cli ") + QRegularExpression::escape(command) +
                                                    QStringLiteral("( |$)")))
                         .isEmpty())
            << "lumiq-cli(1) has no usage or example line for " << qPrintable(command);
    }
}

TEST(ManualPages, ListTheSerialPeersOptions)
{
    const ProgramRun help = RunProgram(QStringLiteral(LUMIQ_SIM_SERIAL_PATH), {QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    const QSet<QString> printed = OptionNamesIn(QString::fromUtf8(help.out));
    const QSet<QString> listed = ReadManPage(kSimSerialPage).value(QStringLiteral("OPTIONS/")).options;
    // Two empty sets are equal, so without this check the comparison below would pass if no option
    // were found on either side.
    EXPECT_FALSE(printed.isEmpty());
    EXPECT_EQ(printed, listed) << "lumiq-sim-serial --help: " << qPrintable(Listed(printed))
                               << "\nlumiq-sim-serial(1): " << qPrintable(Listed(listed));
}

TEST(ManualPages, DescribeEveryVariableOfTheSimulatedModule)
{
    // The simulated module names every variable it reads in one list; each
    // must have an entry in the page's section on it.
    QFile config(QStringLiteral(LUMIQ_SOURCE_DIR "/sim/sim_variables.h"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    // Named by an entry's tag, or in the text of another entry ("or only the
    // one at LUMIQ_SIM_ACK_DELAY_AT=AT").
    const QRegularExpression variable(QStringLiteral("LUMIQ_SIM_[A-Z_]+"));
    const ManSection section = ReadManPage(kCliPage).value(QStringLiteral("SIMULATED DISPLAY MODULE/"));
    QSet<QString> described;
    // The match ends at the first character that is neither a capital nor an underscore, so
    // "LUMIQ_SIM_ACK_DELAY_AT=AT" adds LUMIQ_SIM_ACK_DELAY_AT. The set absorbs repeated mentions.
    for (auto it = variable.globalMatch(section.text.join(u'\n')); it.hasNext();)
        described.insert(it.next().captured(0));
    // Requires the quotes, so only names written as string literals count, not a bare mention in a
    // comment; the capture leaves the quotes out.
    static const QRegularExpression name(QStringLiteral(R"re("(LUMIQ_SIM_[A-Z_]+)")re"));
    QSet<QString> readBySim;
    for (auto it = name.globalMatch(QString::fromUtf8(config.readAll())); it.hasNext();)
        readBySim.insert(it.next().captured(1));
    // A lower bound that notices when the pattern no longer fits the header, which would otherwise
    // look like a page full of unknown variables.
    EXPECT_GT(readBySim.size(), 5);
    for (const QString& variable : readBySim - described)
        ADD_FAILURE() << "the simulated module reads " << qPrintable(variable) << ", lumiq-cli(1) does not describe it";
    for (const QString& variable : described - readBySim)
        ADD_FAILURE() << "lumiq-cli(1) describes " << qPrintable(variable) << ", which the simulated module does not read";
}

TEST(ManualPages, NameTheVersionTheProgramReports)
{
    const QByteArray version = RunProgram(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("--version")}).out.trimmed();
    ASSERT_TRUE(version.startsWith("lumiq-cli ")) << version.constData();
    // "lumiq-cli " is 10 characters long, so "lumiq-cli 1.2" gives "Lumiq 1.2" in quotes. The
    // closing quote keeps a title with 1.2.1 from matching.
    const QString expected = QStringLiteral("\"Lumiq %1\"").arg(QString::fromUtf8(version.mid(10)));
    for (const QString& path : {kAppPage, kCliPage, kSimSerialPage}) {
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << qPrintable(path);
        // Takes what follows the first .TH at the start of a line, up to the end of that line.
        // Without such a line the title is empty and the check below fails.
        const QString title = QString::fromUtf8(page.readAll()).section(QStringLiteral("\n.TH "), 1).section(u'\n', 0, 0);
        EXPECT_TRUE(title.contains(expected)) << qPrintable(path) << ": .TH " << qPrintable(title);
    }
}

TEST(ManualPages, RenderWithoutWarnings)
{
    if (!HaveProgram(QStringLiteral("man")))
        GTEST_SKIP() << "man is not installed";
    QProcessEnvironment env;
    // Fixed locale and width, so that warnings about characters or line breaking do not depend on
    // the machine or terminal.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    for (const QString& path : {kAppPage, kCliPage, kSimSerialPage}) {
        const ProgramRun man = RunProgram(QStringLiteral("man"),
                                          {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                                           QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), path},
                                          env);
        EXPECT_EQ(man.exitCode, 0) << qPrintable(path);
        // Formatter warnings arrive on the error stream and need not change the exit status, so
        // the stream has to be empty as well.
        EXPECT_EQ(man.err, QByteArray()) << qPrintable(path);
        EXPECT_FALSE(man.out.isEmpty()) << qPrintable(path);
    }
}

TEST(ManualPages, NameTheGroupsThatOpenTheModuleAndTheSerialPorts)
{
    // The udev rule gives the module to plugdev; serial ports belong to dialout.
    for (const QString& path : {kAppPage, kCliPage}) {
        // Lines are joined with spaces so that "group plugdev" is found even when the page breaks
        // the line between the two words.
        const QString files = ReadManPage(path).value(QStringLiteral("FILES/")).text.join(u' ');
        for (const char* group : {"plugdev", "dialout"})
            EXPECT_TRUE(files.contains(QStringLiteral("group ") + QString::fromUtf8(group))) << qPrintable(path) << ": " << group;
    }
}
