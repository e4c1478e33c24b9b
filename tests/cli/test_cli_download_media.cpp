// SPDX-License-Identifier: MIT
#include "tests/cli/sim_cli_fixture.h"
#include "tests/common/temp_dir.h"
#include "tests/common/wave_bytes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace wavfix;

namespace {

// lumiq-cli with the simulated module preloaded, its flash and the user's
// data folder in a temporary folder.
class CliMedia : public CliOnSimulator {
protected:
    // `devices` is passed as extra environment, which RunOnSimulator sets last, so it replaces the
    // fixture's own device list. An empty string leaves no module to be found.
    CliRun Cli(const QStringList& args, const QString& devices = QStringLiteral("1514:5534"))
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LUMIQ_SIM_DEVICES"), devices);
        return RunOnSimulator(args, env);
    }
};

// The sounds lie in the flash in the order of the arguments, as bare samples. The 1000 bytes of
// the first take up a block of 2048, so the second begins at 0x7000800.
TEST_F(CliMedia, DownloadSoundsWithIndex)
{
    const QString a = dir.Write("a.wav", Canonical(1, 8000, 8, Samples(1000, 1)));
    const QString b = dir.Write("b.wav", Canonical(2, 22050, 16, Samples(600, 2)));
    const CliRun run = Cli({"download-sounds", "--index", dir.Path("waves.xml"), a, b});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(Flash(0x7000000, 1000), Samples(1000, 1));
    EXPECT_EQ(Flash(0x7000800, 600), Samples(600, 2));
    // Two blocks of 2048: the 600 bytes of the second sound are padded as well. The fixture points
    // the user's cache folder into the test's folder, so the file is found there.
    EXPECT_EQ(TempDir::Read(dir.Path("cache/lumiq/wave.bin")).size(), 4096);
    const QByteArray index = TempDir::Read(dir.Path("waves.xml"));
    EXPECT_TRUE(index.startsWith("<Waves BaseAddress=\"0X07000000\">\r\n<Wave ID=\"0\" RelativePath=\"a.wav\""));
    // The offset counts from BaseAddress: 0x7000800 - 0x7000000 = 0x800.
    EXPECT_TRUE(index.endsWith("OffsetAddress=\"0X00000800\"/>\r\n</Waves>"));
}

TEST_F(CliMedia, DownloadSoundsFailuresAndUsage)
{
    const QString a = dir.Write("a.wav", Canonical(1, 8000, 8, Samples(10)));
    EXPECT_EQ(Cli({"download-sounds", a}, QString()).exitCode, 1);  // no module
    // The module is present here, so the failure is that of the index, whose folder does not
    // exist.
    EXPECT_EQ(Cli({"download-sounds", "--index", dir.Path("no/such/folder.xml"), a}).exitCode, 1);
    EXPECT_EQ(Cli({"download-sounds"}).exitCode, 2);
    EXPECT_EQ(Cli({"download-sounds", "--index"}).exitCode, 2);
    EXPECT_EQ(Cli({"download-sounds", "--bogus", a}).exitCode, 2);
}

TEST_F(CliMedia, DownloadFont)
{
    QDir().mkpath(dir.Path("fonts"));
    dir.Write("fonts/a.bin", Samples(1500, 3));
    dir.Write("fonts/b.bin", Samples(700, 4));
    // The file names are written with a backslash and are relative to the folder of fonts.xml. The
    // program does not run in that folder, so it has to resolve them from the path of the
    // configuration.
    const QString config = dir.Write("fonts.xml", "<fonts><font type=\"1\" width=\"16\" height=\"16\" file=\"fonts\\a.bin\"/>"
                                                  "<font type=\"2\" width=\"24\" height=\"24\" file=\"fonts\\b.bin\"/></fonts>");
    const CliRun run = Cli({"download-font", config});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(Flash(0x120000, 1500), Samples(1500, 3));
    // Fonts follow each other without padding, unlike sounds: the second starts right behind the
    // 1500 bytes of the first.
    EXPECT_EQ(Flash(0x120000 + 1500, 700), Samples(700, 4));
}

TEST_F(CliMedia, DownloadFontFailuresAndUsage)
{
    // Well-formed XML that lists nothing. It is a failure with 1, not a download of zero fonts
    // that succeeds.
    const QString empty = dir.Write("empty.xml", "<fonts/>");
    const CliRun none = Cli({"download-font", empty});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains("has no font element"));
    // The element is never closed, so the XML cannot be parsed.
    EXPECT_EQ(Cli({"download-font", dir.Write("bad.xml", "<fonts>")}).exitCode, 1);
    EXPECT_EQ(Cli({"download-font", dir.Write("one.xml", "<font/>")}, QString()).exitCode, 1);  // no module
    EXPECT_EQ(Cli({"download-font"}).exitCode, 2);
    EXPECT_EQ(Cli({"download-font", empty, empty}).exitCode, 2);
}

}  // namespace
