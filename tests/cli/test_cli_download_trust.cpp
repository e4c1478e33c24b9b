// SPDX-License-Identifier: MIT
// lumiq-cli's downloads as a script meets them, with the simulated module
// preloaded: unreadable inputs warned per file or, with --strict, refused
// before anything is sent; the outcome in the command line's own words, no
// question; Ctrl+C and SIGTERM stop the download at a packet boundary. The
// module's Chinese texts are checked as the program's locale prints them.
#include "tests/cli/sim_cli_fixture.h"
#include "tests/common/temp_dir.h"
#include "tests/common/wave_bytes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Checks what lumiq-cli says and sends when inputs are unreadable, when the index would overwrite
// an input, and when a signal arrives during a download. A test runs the program through
// RunOnSimulator and reads its exit code and stderr; where it matters what reached the module, it
// passes Logged() and counts lines of the simulator's log with Count(). The log is one file in the
// fixture's folder, so it is removed before a later run is counted. CliSignal, derived from this
// class, starts the process itself because it has to act while the download is still running.
class CliTrust : public CliOnSimulator {
protected:
    QString Picture(const QString& name, int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        const QString path = dir.Path(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QProcessEnvironment Logged() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LUMIQ_SIM_LOG"), LogPath());
        return env;
    }
    QString LogPath() const { return dir.Path(QStringLiteral("sim.log")); }
    QStringList Log() const { return QString::fromUtf8(TempDir::Read(LogPath())).split(u'\n', Qt::SkipEmptyParts); }
    // Counts the lines that contain the text anywhere, so "packet" also takes in the "packet
    // length=2048" lines. A line holding both "command" and "packet" would count twice in the sums
    // below, which makes no difference where 0 is expected.
    int Count(const QString& part) const { return static_cast<int>(Log().filter(part).size()); }
    static QString Err(const CliRun& run) { return QString::fromLocal8Bit(run.err); }
};

TEST_F(CliTrust, UnreadablePicturesAreWarnedPerFileAndTheOutcomeIsToldWithoutAQuestion)
{
    const QString a = Picture("a.png", 4, 4);
    const QString gone = dir.Path("gone.png");
    // Exists but does not decode, while gone.png is not there at all. Both must end in the same
    // warning, and both count in the summary's 2.
    const QString broken = dir.Write("broken.png", "not a picture");
    const CliRun run = RunOnSimulator({"download-pictures", "--depth", "16", "--index", dir.Path("i.xml"), a, gone, broken});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    const QString err = Err(run);
    EXPECT_TRUE(err.contains("lumiq-cli: warning: cannot read " + gone + "; sent as 0 x 0\n")) << err.toStdString();
    EXPECT_TRUE(err.contains("lumiq-cli: warning: cannot read " + broken + "; sent as 0 x 0\n")) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("下载成功（2 张图片无法读取，按 0 × 0 写入）"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("是否导出索引文件"))) << err.toStdString();
    EXPECT_TRUE(err.contains("lumiq-cli: index written to " + dir.Path("i.xml"))) << err.toStdString();
    EXPECT_TRUE(QFile::exists(dir.Path("i.xml")));
}

TEST_F(CliTrust, NoIndexNoQuestion)
{
    const CliRun run = RunOnSimulator({"download-pictures", "--depth", "16", Picture("a.png", 4, 4)});
    EXPECT_EQ(run.exitCode, 0);
    // Compares the whole of stderr, so a stray warning or a question about the index fails the
    // test as well.
    EXPECT_EQ(Err(run), QStringLiteral("lumiq-cli: downloaded 1 pictures\n"));
}

TEST_F(CliTrust, NoReadablePictureAtAllIsWarned)
{
    // Neither file exists, yet the exit code stays 0: without --strict, unreadable pictures are a
    // warning even when no other picture is left.
    const CliRun run = RunOnSimulator({"download-pictures", "--depth", "16", dir.Path("x.png"), dir.Path("y.png")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(Err(run).contains("lumiq-cli: warning: none of the 2 pictures can be read\n")) << run.err.constData();
    const CliRun exported = RunOnSimulator({"export-bin", "-o", dir.Path("o.bin"), dir.Path("x.png")});
    EXPECT_EQ(exported.exitCode, 0);
    EXPECT_TRUE(Err(exported).contains("lumiq-cli: warning: none of the 1 pictures can be read\n"))
        << exported.err.constData();
}

// An index that would replace an input is refused before anything is sent;
// the list (or the picture) stays as it was.
TEST_F(CliTrust, AnIndexThatIsAnInputIsRefusedBeforeAnythingIsSent)
{
    const QString a = Picture("a.png", 4, 4);
    const QString list = dir.Write("list.txt", (a + "\n").toUtf8());
    const QString link = dir.Path("link.txt");
    // A second path to the same file, so comparing the path texts is not enough to notice the
    // clash. The message still names the list, not the link.
    ASSERT_TRUE(QFile::link(list, link));
    struct Case {
        QStringList args;
        QString input;
        QString said;
    };
    const QList<Case> cases = {
        {{"--list", list, "--index", list}, list, "it is the list file " + list},
        {{"--list", list, "--index", link}, list, "it is the list file " + list},
        {{"--index", a, a}, a, "it is one of the pictures"},
    };
    for (const Case& c : cases) {
        const QByteArray before = TempDir::Read(c.input);
        QFile::remove(LogPath());
        const CliRun run = RunOnSimulator(QStringList{"download-pictures", "--depth", "16"} + c.args, Logged());
        EXPECT_EQ(run.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(Err(run).contains(c.said + "; nothing was sent")) << run.err.constData();
        EXPECT_EQ(Count(QStringLiteral("command")) + Count(QStringLiteral("packet")), 0);
        EXPECT_EQ(TempDir::Read(c.input), before);
    }
}

// --strict: exit 1 before anything is written or sent.
TEST_F(CliTrust, StrictRefusesUnreadableInputsBeforeAnythingIsSentOrWritten)
{
    const QString a = Picture("a.png", 4, 4);
    const QString gone = dir.Path("gone.png");
    const CliRun download =
        RunOnSimulator({"download-pictures", "--strict", "--depth", "16", a, gone}, Logged());
    EXPECT_EQ(download.exitCode, 1);
    EXPECT_TRUE(Err(download).contains("lumiq-cli: warning: cannot read " + gone)) << download.err.constData();
    EXPECT_TRUE(Err(download).contains("1 of the 2 pictures cannot be read (--strict); nothing was sent"));
    EXPECT_EQ(Count(QStringLiteral("command")) + Count(QStringLiteral("packet")), 0);

    // The strict run has to come first: it must leave no file at out, and the lenient run after it
    // writes to the same path.
    for (const char* command : {"export-bin", "export-header", "export-index"}) {
        const QString out = dir.Path(QStringLiteral("out-%1").arg(command));
        const CliRun run = RunOnSimulator({command, "--strict", "-o", out, a, gone});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_TRUE(Err(run).contains("1 of the 2 pictures cannot be read (--strict); nothing was written")) << command;
        EXPECT_FALSE(QFile::exists(out)) << command;
        // Without it, the export goes on with a warning, as before.
        EXPECT_EQ(RunOnSimulator({command, "-o", out, a, gone}).exitCode, 0) << command;
    }

    // resize: not one picture is rewritten.
    const QByteArray before = TempDir::Read(a);
    // a.png is readable and comes first, and resize is given no other place to write to. The
    // picture stays untouched only if the inputs are checked before the first one is rewritten.
    const CliRun resized = RunOnSimulator({"resize", "--strict", "--width", "2", "--height", "2", a, gone});
    EXPECT_EQ(resized.exitCode, 1);
    EXPECT_TRUE(Err(resized).contains("1 of the 2 pictures cannot be read (--strict); nothing was written"));
    EXPECT_EQ(TempDir::Read(a), before);

    const QString wav = dir.Write("a.wav", wavfix::Canonical(1, 8000, 8, wavfix::Samples(100, 1)));
    // Carries the RIFF and WAVE marks but no format chunk behind them, so looking at the marks
    // alone would take it for a sound file.
    const QString notWav = dir.Write("b.wav", "RIFF????WAVEjunk");
    QFile::remove(LogPath());
    const CliRun sounds = RunOnSimulator({"download-sounds", "--strict", wav, notWav}, Logged());
    EXPECT_EQ(sounds.exitCode, 1);
    EXPECT_TRUE(Err(sounds).contains("lumiq-cli: warning: " + notWav + " is not a PCM WAV file; left out"))
        << sounds.err.constData();
    EXPECT_TRUE(Err(sounds).contains("1 of the 2 sounds cannot be read (--strict); nothing was sent"));
    EXPECT_EQ(Count(QStringLiteral("command")) + Count(QStringLiteral("packet")), 0);
    // Without it, the sound that is not PCM WAV is named and left out.
    const CliRun lenient = RunOnSimulator({"download-sounds", wav, notWav});
    EXPECT_EQ(lenient.exitCode, 0);
    EXPECT_TRUE(Err(lenient).contains(QStringLiteral("b.wav 不是 PCM WAV 文件，未写入。"))) << lenient.err.constData();
}

// A slow link (100 kB/s: 480,000 bytes take about 5 s); the signal comes
// once a few data packets went through.
class CliSignal : public CliTrust, public ::testing::WithParamInterface<int> {};

// The parameter is the signal to send. The picture's 480,000 bytes fill 234 packets of 2048 and
// part of another, so most of the download is still ahead after three.
TEST_P(CliSignal, StopsAtAPacketBoundarySaysWhatWasSentAndExits1)
{
    const QString a = Picture("a.png", 400, 400);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Blanks the simulator variables that the caller's environment may have set. This must come
    // before the inserts below, which it would otherwise undo.
    for (const char* name : SimVariable::kAll)
        env.insert(QString::fromLatin1(name), QString());
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LUMIQ_SIM_USB_PATH));
    env.insert(QString::fromLatin1(SimVariable::kDevices), QStringLiteral("1514:5534"));
    env.insert(QString::fromLatin1(SimVariable::kLog), LogPath());
    env.insert(QString::fromLatin1(SimVariable::kLinkKbps), QStringLiteral("100"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMIQ_CLI_PATH), {"download-pictures", "--depth", "24", a});
    // Ends the test if the program did not start: processId() would be 0, and kill() with 0
    // signals the test's own process group.
    ASSERT_TRUE(process.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // Polls the log until three full packets went out, so the signal meets a transfer under way
    // and not the program's start-up. After 60 s it stops waiting and signals anyway, so the loop
    // cannot hang.
    while (Count(QStringLiteral("packet length=2048")) < 3 && waited.elapsed() < 60000)
        QThread::msleep(20);
    ::kill(static_cast<pid_t>(process.processId()), GetParam());
    ASSERT_TRUE(process.waitForFinished(60000));
    // A process killed by the signal would report CrashExit; NormalExit shows that the program
    // handled it and left by itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("下载已取消：已发送 "))) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("重新下载即可恢复"))) << err.toStdString();
    // The module was closed after the last packet, and far from all went.
    EXPECT_TRUE(ClosedAfterLastWrite(Log()));
    // At 100 kB/s a hundred packets take about 2 s, which is the time the program has to react.
    // Ignoring the signal would give more than 230.
    EXPECT_LT(Count(QStringLiteral("packet length=2048")), 100);
    EXPECT_EQ(Count(QStringLiteral("picture data:")), 0);
    // The next download works.
    EXPECT_EQ(RunOnSimulator({"download-pictures", "--depth", "24", a}).exitCode, 0);
}

// Names the tests after their signals. Whatever is not SIGINT is named SIGTERM, so a third signal
// needs a name of its own here: gtest wants them unique.
INSTANTIATE_TEST_SUITE_P(Signals, CliSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return std::string(info.param == SIGINT ? "SIGINT" : "SIGTERM"); });

}  // namespace
