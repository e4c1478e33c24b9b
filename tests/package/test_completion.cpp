// SPDX-License-Identifier: MIT
// The bash completions of lumiq-cli and lumiq, called as bash calls them:
// COMP_WORDS and COMP_CWORD set, the function run, COMPREPLY read back.
#include "tests/common/temp_dir.h"
#include "tests/package/cli_options.h"
#include "tests/package/program_run.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Runs a completion function in a new bash, inside a directory of sample files, and compares the
// words it offers with what the programs print or with fixed lists. CompleteWith builds the shell
// script and reads the replies back; Complete binds it to lumiq-cli's completion. The last word
// handed over is the one being completed, and a QString() there is a word not yet begun. Offers
// are compared as sets, so their order and any repeats do not count.
const QString kCli = QStringLiteral("lumiq-cli");

// A new fixture object is made for each test, so m_dir holds just the files written by SetUp, and
// file names offered by a completion can be compared exactly.
class Completion : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The names cover an upper-case suffix, a space, a leading dash, files that are no
        // pictures, and a picture that is reached only through its directory.
        for (const char* name : {"a.png", "b.JPG", "two words.gif", "-dash.png", "notes.txt", "beep.wav", "fonts.xml",
                                 "sub/inner.bmp"}) {
            // Makes "sub" for the last name; for the others the path is m_dir itself, which is
            // there already.
            QDir().mkpath(QFileInfo(m_dir.Path(QString::fromUtf8(name))).path());
            m_dir.Write(QString::fromUtf8(name), "x");
        }
    }

    // The words on the command line of lumiq-cli, the last one being completed.
    QSet<QString> Complete(const QStringList& words, const QProcessEnvironment& env = {}) const
    {
        return CompleteWith(QStringLiteral(LUMIQ_COMPLETION_PATH), QStringLiteral("_lumiq_cli"), words, env);
    }
    // The same with the completion `function` of the file `completion`.
    QSet<QString> CompleteWith(const QString& completion, const QString& function, const QStringList& words,
                               const QProcessEnvironment& env = {}) const
    {
        // bash -c takes the argument after the script as $0, here "bash", so $1 is the
        // completion's file, and the shift leaves just the words in "$@". They are passed as
        // arguments and quoted, so one with a space stays one word. With "lumiq-cli", "help" and
        // an unfinished word, $# is 3 and COMP_CWORD is 2, the index of the last. arg() fills in
        // "%1" alone; the "%s" is left for printf.
        const QString script = QStringLiteral(
            "source \"$1\"; shift; COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); %1; "
            "printf '%s\\n' \"${COMPREPLY[@]}\"").arg(function);
        // The two --no options keep the user's startup files from changing the result. The run
        // gets the fixture's directory, so that relative names such as "sub/" are looked up among
        // the sample files.
        const ProgramRun run = RunProgram(QStringLiteral("bash"),
                                          QStringList{QStringLiteral("--norc"), QStringLiteral("--noprofile"), QStringLiteral("-c"),
                                                      script, QStringLiteral("bash"), completion} +
                                              words,
                                          env, m_dir.Path(QString()));
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        // The exit code is that of the script's last command, printf, so a failure in the
        // completion function may show on the standard error alone.
        EXPECT_EQ(run.err, QByteArray());
        QSet<QString> replies;
        // For an empty COMPREPLY printf still writes one empty line. Skipping empty parts turns
        // that into an empty set.
        for (const QString& line : QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts))
            replies.insert(line);
        return replies;
    }

    TempDir m_dir;
};

QSet<QString> Set(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

// The offers where a picture is expected. The directory "sub" is among them, without a slash,
// because pictures may lie below it; "sub/inner.bmp" is offered only once "sub/" has been typed.
const QSet<QString> kPictures{QStringLiteral("a.png"), QStringLiteral("b.JPG"), QStringLiteral("two words.gif"),
                              QStringLiteral("-dash.png"), QStringLiteral("sub")};
// Has to stay below kPictures: objects like these are initialised in the order in which the file
// defines them.
const QSet<QString> kAllFiles = kPictures + QSet<QString>{QStringLiteral("notes.txt"), QStringLiteral("beep.wav"),
                                                          QStringLiteral("fonts.xml")};

}  // namespace

TEST_F(Completion, OffersTheCommandsTheHelpLists)
{
    const QSet<QString> commands = Set(CliCommandNames());
    // Without this, a help without commands and a completion that offers none after "help" would
    // agree with each other.
    ASSERT_FALSE(commands.isEmpty());
    EXPECT_EQ(Complete({kCli, QString()}),
              (commands + QSet<QString>{QStringLiteral("help"), QStringLiteral("--help"), QStringLiteral("--version"),
                                        QStringLiteral("--lang")}));
    // Only commands can follow "help": no option, and not "help" again.
    EXPECT_EQ(Complete({kCli, QStringLiteral("help"), QString()}), commands);
    EXPECT_EQ(Complete({kCli, QStringLiteral("down")}),
              (QSet<QString>{QStringLiteral("download-pictures"), QStringLiteral("download-font"), QStringLiteral("download-sounds")}));
}

TEST_F(Completion, OffersTheLanguagesBeforeTheCommand)
{
    const QSet<QString> commands = Set(CliCommandNames());
    const QString lang = QStringLiteral("--lang");
    // A prefix that just one option has; without it "--lang" is one offer among the commands and
    // the other options.
    EXPECT_EQ(Complete({kCli, QStringLiteral("--la")}), QSet<QString>{lang});
    EXPECT_EQ(Complete({kCli, lang, QString()}), (QSet<QString>{QStringLiteral("zh"), QStringLiteral("en")}));
    EXPECT_EQ(Complete({kCli, lang, QStringLiteral("e")}), QSet<QString>{QStringLiteral("en")});
    // After the language come the command, and its options and files as
    // without it; one language only.
    const QSet<QString> first = commands + QSet<QString>{QStringLiteral("help"), QStringLiteral("--help"), QStringLiteral("--version")};
    EXPECT_EQ(Complete({kCli, lang, QStringLiteral("en"), QString()}), first);
    // "--lang=zh" is handed over as a single word, so the command is expected at index 2 here and
    // at index 3 after "--lang en".
    EXPECT_EQ(Complete({kCli, QStringLiteral("--lang=zh"), QString()}), first);
    EXPECT_EQ(Complete({kCli, lang, QStringLiteral("en"), QStringLiteral("help"), QString()}), commands);
    EXPECT_EQ(Complete({kCli, lang, QStringLiteral("zh"), QStringLiteral("export-bin"), QStringLiteral("--dither"), QString()}),
              (QSet<QString>{QStringLiteral("none"), QStringLiteral("diffusion"), QStringLiteral("ordered")}));
    EXPECT_EQ(Complete({kCli, lang, QStringLiteral("zh"), QStringLiteral("export-bin"), QString()}), kPictures);
    // After "--" a dash begins a file name, so the offer is "-dash.png" and none of the command's
    // options.
    EXPECT_EQ(Complete({kCli, QStringLiteral("--lang=en"), QStringLiteral("export-index"), QStringLiteral("--"),
                        QStringLiteral("-")}),
              QSet<QString>{QStringLiteral("-dash.png")});
}

TEST_F(Completion, OffersTheOptionsEachCommandsHelpPrints)
{
    for (const QString& command : CliCommandNames()) {
        // "--help" is offered for a command, but CliHelpOptions leaves the help options out, so it
        // is taken away before comparing. The comparison works both ways: an option missing from
        // the completion fails, and so does one that the help does not print.
        const QSet<QString> offered = Complete({kCli, command, QStringLiteral("-")});
        EXPECT_EQ(offered - QSet<QString>{QStringLiteral("--help")}, CliHelpOptions(command))
            << "lumiq-cli " << qPrintable(command) << ": completion offers " << qPrintable(Listed(offered))
            << "; help prints " << qPrintable(Listed(CliHelpOptions(command)));
    }
}

TEST_F(Completion, OffersTheValuesEachCommandsHelpLists)
{
    // Every option whose help shows a list of values ("--dither
    // none|diffusion|ordered", made from the option's one description) is
    // completed with exactly those values.
    static const QRegularExpression listed(QStringLiteral(R"(^\s+(?:-\w, )?(--[a-z-]+) ([a-z0-9]+(?:\|[a-z0-9]+)+)\s)"));
    // Counts the lists compared. If the help's layout changed so that the pattern matched nothing,
    // the loops would compare nothing and pass; the check for more than 10 at the end catches
    // that.
    int checked = 0;
    for (const QString& command : CliCommandNames()) {
        const ProgramRun help = RunProgram(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("help"), command});
        for (const QString& line : QString::fromUtf8(help.out).split(u'\n')) {
            const QRegularExpressionMatch m = listed.match(line);
            if (!m.hasMatch())
                continue;
            // The empty last word stands where the option's value goes, so the offers are the
            // whole list, unfiltered.
            EXPECT_EQ(Complete({kCli, command, m.captured(1), QString()}), Set(m.captured(2).split(u'|')))
                << "lumiq-cli " << qPrintable(command) << " " << qPrintable(m.captured(1));
            ++checked;
        }
    }
    EXPECT_GT(checked, 10) << "the help's value lists were found";
}

TEST_F(Completion, OffersTheValuesOfAnOption)
{
    const QSet<QString> depths{QStringLiteral("16"), QStringLiteral("24")};
    for (const char* command : {"export-bin", "export-header", "export-index", "download-pictures"})
        EXPECT_EQ(Complete({kCli, QString::fromUtf8(command), QStringLiteral("--depth"), QString()}), depths) << command;
    // --format's names are in its help text, not its value.
    const QSet<QString> formats{QStringLiteral("rgb565"), QStringLiteral("rgb888"), QStringLiteral("bgr565"),
                                QStringLiteral("bgr888"), QStringLiteral("rgb666"), QStringLiteral("rgb555"),
                                QStringLiteral("rgb444"), QStringLiteral("rgb332"), QStringLiteral("argb1555"),
                                QStringLiteral("argb4444"), QStringLiteral("argb8565"), QStringLiteral("argb8888"),
                                QStringLiteral("l8"), QStringLiteral("a8"), QStringLiteral("mono"),
                                QStringLiteral("mono-pages"), QStringLiteral("i1"), QStringLiteral("i2"),
                                QStringLiteral("i4"), QStringLiteral("i8")};
    for (const char* command : {"export-bin", "export-header", "export-index", "export", "unpack"})
        EXPECT_EQ(Complete({kCli, QString::fromUtf8(command), QStringLiteral("--format"), QString()}), formats) << command;
    // The offers begin with what was typed: "argb" keeps these four and drops "rgb565", although
    // the letters "rgb" occur in both.
    EXPECT_EQ(Complete({kCli, QStringLiteral("export-bin"), QStringLiteral("--format"), QStringLiteral("argb")}),
              (QSet<QString>{QStringLiteral("argb1555"), QStringLiteral("argb4444"), QStringLiteral("argb8565"),
                             QStringLiteral("argb8888")}));
    EXPECT_EQ(Complete({kCli, QStringLiteral("show"), QStringLiteral("--baud"), QString()}),
              (QSet<QString>{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"),
                             QStringLiteral("19200")}));
    // There is no list to offer for a width, and file names must not be offered in its place.
    EXPECT_EQ(Complete({kCli, QStringLiteral("resize"), QStringLiteral("--width"), QString()}), QSet<QString>());
    // Both options name a file of any kind, so here the offers are not narrowed to pictures,
    // although the command itself reads pictures.
    for (const char* option : {"-o", "--list"})
        EXPECT_EQ(Complete({kCli, QStringLiteral("export-bin"), QString::fromUtf8(option), QString()}), kAllFiles) << option;
}

TEST_F(Completion, OffersTheFilesEachCommandReads)
{
    // The words after the program's name, the last one being completed, and the exact set of
    // offers.
    struct Case {
        QStringList words;
        QSet<QString> expected;
    };
    // An option's value is passed over: after "--depth 16" the next word is a picture again.
    // Sounds and fonts are chosen by their own suffixes, with directories kept as a way to further
    // files, and "ports" takes no file, so it offers nothing. "--port" also completes a path, so
    // "sub/in" finds a file that is no listed port.
    const Case cases[] = {
        {{QStringLiteral("export-bin"), QString()}, kPictures},
        {{QStringLiteral("download-pictures"), QStringLiteral("--depth"), QStringLiteral("16"), QString()}, kPictures},
        {{QStringLiteral("resize"), QStringLiteral("--width"), QStringLiteral("9"), QStringLiteral("a")}, {QStringLiteral("a.png")}},
        {{QStringLiteral("resize"), QStringLiteral("sub/")}, {QStringLiteral("sub/inner.bmp")}},
        {{QStringLiteral("download-sounds"), QString()}, {QStringLiteral("beep.wav"), QStringLiteral("sub")}},
        {{QStringLiteral("download-font"), QString()}, {QStringLiteral("fonts.xml"), QStringLiteral("sub")}},
        {{QStringLiteral("export-index"), QStringLiteral("--"), QStringLiteral("-")}, {QStringLiteral("-dash.png")}},
        {{QStringLiteral("ports"), QString()}, {}},
        {{QStringLiteral("show"), QStringLiteral("--port"), QStringLiteral("sub/in")}, {QStringLiteral("sub/inner.bmp")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Complete(QStringList{kCli} + c.words), c.expected) << qPrintable(c.words.join(u' '));
}

TEST_F(Completion, OffersTheSerialPortsTheProgramLists)
{
    // The completion asks the program it completes for its ports.
    const QString pty = m_dir.Path(QStringLiteral("pts-0"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("LUMIQ_EXTRA_PORTS"), pty);
    const ProgramRun ports = RunProgram(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("ports")}, env);
    const QSet<QString> listed = Set(QString::fromUtf8(ports.out).split(u'\n', Qt::SkipEmptyParts));
    // The list depends on the machine. The added port makes sure that the comparison below has at
    // least one known entry.
    ASSERT_TRUE(listed.contains(pty));
    // The first word is the program's full path and not kCli, since the completion runs that
    // program. The same env goes to both runs, or the completion would not see the added port.
    EXPECT_EQ(Complete({QStringLiteral(LUMIQ_CLI_PATH), QStringLiteral("show"), QStringLiteral("--port"), QString()}, env), listed);
    // The typed path lies in this test's directory, so the machine's own ports drop out and the
    // added one remains.
    EXPECT_EQ(Complete({QStringLiteral(LUMIQ_CLI_PATH), QStringLiteral("show"), QStringLiteral("--baud"), QStringLiteral("9600"),
                        QStringLiteral("--port"), m_dir.Path(QStringLiteral("pts"))},
                       env),
              QSet<QString>{pty});
}

TEST_F(Completion, OffersTheConversionOptionsValuesAndUnpacksFile)
{
    const QSet<QString> ditherings{QStringLiteral("none"), QStringLiteral("diffusion"), QStringLiteral("ordered")};
    const QSet<QString> orders{QStringLiteral("little"), QStringLiteral("big")};
    for (const char* command : {"export-bin", "export-header", "download-pictures"})
        EXPECT_EQ(Complete({kCli, QString::fromUtf8(command), QStringLiteral("--dither"), QString()}), ditherings) << command;
    // "b" begins only one of the two byte orders, so "little" has to be filtered out.
    for (const char* command : {"export-bin", "export-header", "unpack"})
        EXPECT_EQ(Complete({kCli, QString::fromUtf8(command), QStringLiteral("--byte-order"), QStringLiteral("b")}),
                  QSet<QString>{QStringLiteral("big")})
            << command;
    EXPECT_EQ(Complete({kCli, QStringLiteral("export-bin"), QStringLiteral("--byte-order"), QString()}), orders);
    // As with a width, there is no list for this value, and nothing is offered instead of file
    // names.
    EXPECT_EQ(Complete({kCli, QStringLiteral("export-bin"), QStringLiteral("--background"), QString()}), QSet<QString>());
    // unpack reads any file: an export or a flash image.
    EXPECT_EQ(Complete({kCli, QStringLiteral("unpack"), QStringLiteral("--flash"), QString()}), kAllFiles);
    // Any file will do for "--index" too; of the sample files only "fonts.xml" begins with "f".
    EXPECT_EQ(Complete({kCli, QStringLiteral("unpack"), QStringLiteral("--index"), QStringLiteral("f")}),
              QSet<QString>{QStringLiteral("fonts.xml")});
}

TEST_F(Completion, OffersLumiqsOptionsPicturesAndListFile)
{
    const QString app = QStringLiteral("lumiq");
    // Binds CompleteWith to lumiq's own completion file and function and puts the program's name
    // first, so the cases below hold only what follows it.
    const auto complete = [&](const QStringList& words) {
        return CompleteWith(QStringLiteral(LUMIQ_APP_COMPLETION_PATH), QStringLiteral("_lumiq"), QStringList{app} + words);
    };
    struct Case {
        QStringList words;
        QSet<QString> expected;
    };
    // The value of "--list" is passed over even when it names no file: "l.txt" does not exist
    // here, and the word after it is a picture again. A lone "-" offers options and not
    // "-dash.png", which takes a "--" before it.
    const Case cases[] = {
        {{QString()}, kPictures},
        {{QStringLiteral("-")},
         {QStringLiteral("--list"), QStringLiteral("--lang"), QStringLiteral("--help"), QStringLiteral("--version"),
          QStringLiteral("--")}},
        {{QStringLiteral("--lang"), QString()}, {QStringLiteral("zh"), QStringLiteral("en")}},
        {{QStringLiteral("--l")}, {QStringLiteral("--list"), QStringLiteral("--lang")}},
        {{QStringLiteral("--list"), QString()}, kAllFiles},
        {{QStringLiteral("--list"), QStringLiteral("l.txt"), QString()}, kPictures},
        {{QStringLiteral("a.png"), QStringLiteral("sub/")}, {QStringLiteral("sub/inner.bmp")}},
        {{QStringLiteral("two")}, {QStringLiteral("two words.gif")}},
        // After "--" every word is a picture, even one named like an option.
        {{QStringLiteral("--"), QStringLiteral("-")}, {QStringLiteral("-dash.png")}},
        {{QStringLiteral("--"), QStringLiteral("--list"), QString()}, kPictures},
    };
    for (const Case& c : cases)
        EXPECT_EQ(complete(c.words), c.expected) << qPrintable(c.words.join(u' '));
    // The options are the ones lumiq --help prints.
    const ProgramRun help = RunProgram(QStringLiteral(LUMIQ_APP_PATH), {QStringLiteral("--help")});
    // Both are offered, but OptionNamesIn never returns them: it removes "--help", and its pattern
    // needs a letter after the dashes, which "--" lacks. "--version" stays in the comparison.
    const QSet<QString> extra{QStringLiteral("--help"), QStringLiteral("--")};
    EXPECT_EQ(complete({QStringLiteral("-")}) - extra, OptionNamesIn(QString::fromUtf8(help.out)));
}
