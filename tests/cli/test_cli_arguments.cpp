// SPDX-License-Identifier: MIT
// lumiq-cli's arguments as scripts use them: nothing of them goes to Qt,
// "--" ends the options, an option said twice must say the same, --quiet,
// --list - and names read as the file system reads them. Messages are
// lumiq-cli's own, in English.
#include "tests/cli/cli_runner.h"
#include "tests/common/case_name.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/pty_pair.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace export_fixtures;

namespace {

// a.png, 2 x 1 orange and white, exported at 16 bits.
const QByteArray kA16("\x08\xFC\xFF\xFF", 4);

// Every test gets its own folder, picture and output path, so no bytes carry over from one test to
// the next. Tests give file names relative to that folder, because Run starts the program there.
class CliArguments : public ::testing::Test {
protected:
    // Two pixels make four bytes at 16 bits: orange is 0xFC08, stored low byte first as 08 FC, and
    // white is FF FF. That is kA16, which the exports below are compared with.
    void SetUp() override { picture = Save(dir, QStringLiteral("a.png"), Picture(2, 1, {kOrange, kWhite}), "PNG"); }
    // Run in the test's folder; "OUT" stands for out.bin there.
    CliRun Run(const QStringList& args, const QByteArray& input = {}) const
    {
        // Only an argument that is exactly "OUT" is replaced. One such as "--output=OUT" would
        // reach the program as it stands.
        QStringList filled;
        for (const QString& a : args)
            filled << (a == QLatin1String("OUT") ? out : a);
        // Without `input` the program still gets a standard input, an empty one that ends at once,
        // so a run that reads it cannot hang.
        return RunCliWithInput(filled, input, {}, dir.Path(QString()));
    }
    // Has to stay above `out`: members are initialised in the order of their declaration, and the
    // initialiser of `out` calls dir.Path.
    TempDir dir;
    QString picture;
    QString out = dir.Path(QStringLiteral("out.bin"));
};

// Qt's own options are pictures' names when they come after "--", as every
// other operand; "--help" too.
TEST_F(CliArguments, QtNeverSeesTheArguments)
{
    // Each name is a real picture in the folder, so the export succeeds only if the name is read
    // as an operand. Taken as an option, by Qt or by lumiq-cli, it would leave other bytes or
    // none.
    for (const char* name : {"-reverse", "-platform", "-style", "-qwindowgeometry", "-session", "--help"}) {
        ASSERT_TRUE(QFile::copy(picture, dir.Path(QStringLiteral("./") + QLatin1String(name))));
        const CliRun run = Run({"export-bin", "-o", "OUT", "--", QString::fromLatin1(name)});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err.constData();
        EXPECT_EQ(TempDir::Read(out), kA16) << name;
        // Removed so that the next name cannot pass on the bytes this one left behind.
        QFile::remove(out);
    }
}

// Help for a known command ends with 0, so the 2 comes from the unknown name and not from the help
// command itself.
TEST_F(CliArguments, HelpOfAnUnknownCommandIsAUsageError)
{
    const CliRun run = Run({"help", "nosuch"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("unknown command \"nosuch\"")) << run.err.constData();
    EXPECT_EQ(Run({"help", "export-bin"}).exitCode, 0);
}

// One command line and how it must end. `message` is dereferenced by the test, so a case that
// expects silence gives "" and not a null pointer.
struct ArgsCase {
    const char* name;
    QStringList args;  // "OUT" is out.bin in the test's folder
    int exitCode;
    const char* message;  // in stderr; empty: stderr empty
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.name; }

// CliArguments is a plain fixture without parameters, so the parameter interface is added beside
// it. The cases then share its folder, picture and Run.
class CliArgumentCases : public CliArguments, public ::testing::WithParamInterface<ArgsCase> {};

TEST_P(CliArgumentCases, EndAsTheyShould)
{
    const ArgsCase& c = GetParam();
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
    // An empty message demands an empty stderr, not just any stderr. A case that ends with 0 and
    // "" therefore also fails on an unexpected warning.
    if (*c.message)
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.constData();
    else
        EXPECT_EQ(run.err, QByteArray());
}

// The common start of the unpack command lines; a case appends the depth and the binary. The names
// are relative, so they work only through Run.
const QStringList kUnpack{"unpack", "--index", "index.xml", "-o", "png"};

// The exit codes follow one scheme: 2 for a command line that is wrong in itself, 1 for a failure
// while doing the work, 0 for success, which includes a picture that is skipped with a warning.
// Values are compared, not spellings: "--depth 16" and "--depth=16" agree, while --output and -o
// count as one option. UnpackBigEndian24 names an index and a binary that do not exist there, so
// its 2 also shows that the options are checked before files are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliArgumentCases,
    ::testing::Values(
        // Said twice, it must say the same.
        ArgsCase{"OutputTwice", {"export-bin", "-o", "x.bin", "-o", "y.bin", "a.png"}, 2,
                 "-o given twice with different values (x.bin, y.bin)"},
        ArgsCase{"OutputTwiceSpelledApart", {"export-bin", "--output=x.bin", "-o", "y.bin", "a.png"}, 2,
                 "-o given twice with different values"},
        ArgsCase{"DepthTwice", {"export-bin", "-o", "OUT", "--depth", "16", "--depth", "24", "a.png"}, 2,
                 "--depth given twice with different values (16, 24)"},
        ArgsCase{"WidthTwice", {"resize", "--width", "3", "--width", "4", "--height", "2", "a.png"}, 2,
                 "--width given twice"},
        ArgsCase{"SameValueTwice", {"export-bin", "-o", "OUT", "--depth", "16", "--depth=16", "a.png"}, 0, ""},
        // 24-bit pixels have one byte order.
        ArgsCase{"BigEndian24", {"export-bin", "-o", "OUT", "--depth", "24", "--byte-order", "big", "a.png"}, 2,
                 "--byte-order is for 16-bit pixels only"},
        ArgsCase{"LittleEndian24", {"export-header", "--byte-order", "little", "-o", "OUT", "--depth=24", "a.png"}, 2,
                 "--byte-order is for 16-bit pixels only"},
        ArgsCase{"UnpackBigEndian24", kUnpack + QStringList{"--depth", "24", "--byte-order", "big", "out.bin"}, 2,
                 "--byte-order is for 16-bit pixels only"},
        ArgsCase{"BigEndian16", {"export-bin", "-o", "OUT", "--depth", "16", "--byte-order", "big", "a.png"}, 0, ""},
        // --quiet: no warnings, errors still.
        ArgsCase{"Warning", {"export-bin", "-o", "OUT", "missing.png"}, 0, "warning: cannot read"},
        ArgsCase{"QuietWarning", {"export-bin", "--quiet", "-o", "OUT", "missing.png"}, 0, ""},
        ArgsCase{"QuietError", {"export-bin", "--quiet", "-o", "/nonexistent/out.bin", "a.png"}, 1, "cannot write"},
        ArgsCase{"QuietUsageError", {"export-bin", "--quiet", "a.png"}, 2, "no output file given"},
        ArgsCase{"QuietPorts", {"ports", "--quiet"}, 0, ""},
        ArgsCase{"PortsTakesNoOperands", {"ports", "extra"}, 2, "takes no operands"},
        // Hostile lists and indexes end at once.
        ArgsCase{"ListThatNeverEnds", {"export-bin", "-o", "OUT", "--list", "/dev/zero"}, 1,
                 "cannot read the list /dev/zero: line 1 holds a NUL byte"},
        ArgsCase{"IndexThatNeverEnds", {"unpack", "--depth", "16", "--index", "/dev/zero", "-o", "png", "a.png"}, 1,
                 "cannot read the picture index /dev/zero: not an index: a NUL byte at byte 0"}),
    CaseName());

TEST_F(CliArguments, QuietUnpackTellsNoSkippedPicture)
{
    // A picture of 0 x 0 pixels has no bytes, so the binary may be empty. It is skipped with a
    // warning, and the run still ends with 0.
    const QByteArray index("<Images BaseAddress=\"0X00B00000\"><Image ID=\"0\" Width=\"0\" Height=\"0\" "
                           "OffsetAddress=\"0X0\"/></Images>");
    dir.Write(QStringLiteral("index.xml"), index);
    dir.Write(QStringLiteral("out.bin"), {});
    // The run without --quiet comes first to prove that there is a warning to suppress; otherwise
    // the empty stderr of the second run would show nothing.
    const CliRun told = Run(kUnpack + QStringList{"--depth", "16", "out.bin"});
    EXPECT_EQ(told.exitCode, 0);
    EXPECT_TRUE(told.err.contains("warning: picture 0 is 0 x 0 pixels")) << told.err.constData();
    const CliRun quiet = Run(kUnpack + QStringList{"--depth", "16", "--quiet", "out.bin"});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, QByteArray());
}

// Progress is drawn on a terminal only, and not at all when quiet.
TEST_F(CliArguments, QuietDrawsNoProgressOnATerminal)
{
    // Runs the program with stderr on a pseudo-terminal and returns what was drawn there. Run
    // cannot do this: it collects stderr through a pipe, which is no terminal, so no progress
    // would appear.
    const auto stderrOnTerminal = [this](const QStringList& args) {
        const PtyPair terminal;
        QProcess process;
        process.setWorkingDirectory(dir.Path(QString()));
        process.setStandardErrorFile(terminal.SlavePath());
        process.start(QStringLiteral(LUMIQ_CLI_PATH), args);
        // The terminal is read only after the program has ended, so what it draws has to fit in
        // the terminal's own buffer.
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 0);
        QByteArray shown;
        char buffer[4096];
        pollfd ready{terminal.Master(), POLLIN, 0};
        // A timeout of 0 is enough, since everything drawn is already waiting by now. POLLIN is
        // tested because poll also returns above 0 for a mere hang-up, once the other end is
        // closed.
        while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN)) {
            const ssize_t n = ::read(terminal.Master(), buffer, sizeof buffer);
            // Reading the master side of a closed terminal can fail instead of giving 0, and both
            // mean that nothing is left.
            if (n <= 0)
                break;
            shown.append(buffer, n);
        }
        return shown;
    };
    // `out` is given as a path here, since the replacement of "OUT" is done by Run, which this
    // does not use.
    const QByteArray drawn = stderrOnTerminal({"export-bin", "-o", out, "a.png"});
    EXPECT_TRUE(drawn.contains("export-bin [") && drawn.contains("100%")) << drawn.constData();
    // missing.png would bring a warning as well, so the empty result covers both the progress and
    // the warnings.
    EXPECT_EQ(stderrOnTerminal({"export-bin", "--quiet", "-o", out, "a.png", "missing.png"}), QByteArray());
}

TEST_F(CliArguments, EveryCommandTakesQuiet)
{
    const CliRun help = Run({"--help"});
    int commands = 0;
    // Cut at the heading, so that indented lines above it are not taken for commands.
    const QByteArray listed = help.out.mid(help.out.indexOf("Commands:\n"));
    for (const QByteArray& line : listed.split('\n')) {
        if (!line.startsWith("  "))
            continue;
        // The first word of an indented line is taken as a command's name. A description wrapped
        // onto an indented line of its own would be taken for a command too.
        const QString command = QString::fromLatin1(line.trimmed().split(' ').first());
        ++commands;
        EXPECT_TRUE(Run({"help", command}).out.contains("--quiet")) << qPrintable(command);
    }
    // Guards the loop: if the heading or the indent of the help changed, no line might match and
    // the test would pass without checking anything.
    EXPECT_GE(commands, 10);
}

TEST_F(CliArguments, AListFromStandardInput)
{
    const CliRun run = Run({"export-bin", "-o", "OUT", "--list", "-"}, "a.png\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(TempDir::Read(out), kA16);
    // The length is given because a constructor from a plain string would stop at the NUL. Five
    // characters and the NUL make 6 bytes.
    const CliRun bad = Run({"export-bin", "-o", "OUT", "--list", "-"}, QByteArray("a.png\0", 6));
    // 1 and not 2: the command line is right, it is the list's content that cannot be used.
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.contains("cannot read the list (standard input): line 1 holds a NUL byte")) << bad.err.constData();
}

// ":a.png" is a file, not one of Qt's resources: as an operand, in a list
// and for resize.
TEST_F(CliArguments, ANameBeginningWithAColonIsAFile)
{
    ASSERT_TRUE(QFile::copy(picture, dir.Path(QStringLiteral("./:a.png"))));
    const CliRun run = Run({"export-bin", "-o", "OUT", ":a.png"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(TempDir::Read(out), kA16);
    const CliRun listed = Run({"export-bin", "-o", "OUT", "--list", "-"}, ":a.png\n");
    EXPECT_EQ(TempDir::Read(out), kA16) << listed.err.constData();
    // Last, because resize rewrites the picture in place and the exports above need its 2 x 1
    // pixels.
    const CliRun resized = Run({"resize", "--no-trash", "--width", "3", "--height", "3", ":a.png"});
    EXPECT_EQ(resized.exitCode, 0) << resized.err.constData();
    // This path begins with the test's folder and not with the colon, so QImage opens the file and
    // not a resource.
    EXPECT_EQ(QImage(dir.Path(QStringLiteral("./:a.png"))).size(), QSize(3, 3));
}

// link -> real/sub: "link/../pic.png" is real/pic.png, which the export
// reads, and which -o must not overwrite.
TEST_F(CliArguments, DotDotIsResolvedAsTheFileSystemDoes)
{
    ASSERT_TRUE(QDir().mkpath(dir.Path(QStringLiteral("real/sub"))));
    ASSERT_TRUE(QFile::link(dir.Path(QStringLiteral("real/sub")), dir.Path(QStringLiteral("link"))));
    const QString real = dir.Path(QStringLiteral("real/pic.png"));
    ASSERT_TRUE(QFile::copy(picture, real));
    Save(dir, QStringLiteral("pic.png"), Picture(1, 1, {kWhite}), "PNG");  // what a lexical ".." would read
    // Kept from before the runs, to show at the end that the refused export left the picture as it
    // was.
    const QByteArray realBytes = TempDir::Read(real);

    const CliRun run = Run({"export-bin", "-o", "OUT", "link/../pic.png"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The decoy pic.png is one white pixel and would give only FF FF, so these four bytes can come
    // from real/pic.png alone.
    EXPECT_EQ(TempDir::Read(out), kA16);
    const CliRun listed = Run({"export-bin", "-o", "OUT", "--list", "-"}, "link/../pic.png\n");
    EXPECT_EQ(TempDir::Read(out), kA16) << listed.err.constData();

    // The output and the operand are spelled differently but are one file, so comparing the two
    // strings would miss it and the picture would be overwritten.
    const CliRun into = Run({"export-bin", "-o", "real/pic.png", "link/../pic.png"});
    EXPECT_EQ(into.exitCode, 1);
    EXPECT_TRUE(into.err.contains("one of the pictures")) << into.err.constData();
    EXPECT_EQ(TempDir::Read(real), realBytes);
}

}  // namespace
