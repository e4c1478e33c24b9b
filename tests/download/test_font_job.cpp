// SPDX-License-Identifier: MIT
#include "download/font_job.h"
#include "download/job_texts.h"
#include "download/media_texts.h"
#include "tests/common/printers.h"
#include "tests/common/scripted_host.h"
#include "tests/common/sim_session.h"
#include "tests/common/wave_bytes.h"

#include <QDir>
#include <gtest/gtest.h>

using wavfix::Samples;

namespace {

// Runs the font download from a configuration file through to the bytes a simulated module
// receives, and checks what the user is told on the way. The fixture writes the configuration and
// font files into the session's folder, DownloadFontProc works on them, and the session then gives
// back commands, packet lengths, table and flash. The host keeps progress and messages in one list
// of events, so their order is tested as well. A table entry is 8 bytes (index, type, width,
// height, little-endian 4-byte address), and font data starts at 0x120000.
const QString kFailed = QStringLiteral("message ") + JobText::FontFailed();

QByteArray Config(const QStringList& fonts) { return ("<fonts>" + fonts.join("") + "</fonts>").toUtf8(); }

// Width and height get the same value: %2 stands twice and the one arg(size) fills both. The file
// name is put in unescaped, so a name with a quote or a bare & would make the XML invalid.
QString Font(int type, int size, const QString& file)
{
    return QStringLiteral("<font type=\"%1\" width=\"%2\" height=\"%2\" file=\"%3\"/>").arg(type).arg(size).arg(file);
}

class FontJob : public ::testing::Test {
protected:
    void SetUp() override { QDir().mkpath(sim.Dir().Path("fonts")); }
    // Leaves the path in input for the next Run; a second call in one test replaces the earlier
    // configuration.
    void Choose(const QByteArray& xml) { input.configPath = sim.Dir().Write("config.xml", xml); }
    FontJobOutcome Run() { return DownloadFontProc(host, input); }

    SimSession sim;
    // Built from sim, so sim has to be declared above it: members are initialised in the order of
    // their declaration.
    ScriptedHost host{sim};
    FontJobInput input;
};

// The files run together as 6048 bytes. b covers offsets 1000 to 3999 and crosses the packet cut
// at 2048; c covers 4000 to 6047 and crosses the one at 4096. Each address is 0x120000 plus the
// lengths before it: 0x120000 + 1000 = 0x1203E8 and 0x120000 + 4000 = 0x120FA0.
TEST_F(FontJob, ThreeFilesPackedAcrossFileBoundaries)
{
    const QByteArray a = Samples(1000, 1), b = Samples(3000, 2), c = Samples(2048, 3);
    sim.Dir().Write("fonts/a.bin", a);
    sim.Dir().Write("fonts/b.bin", b);
    sim.Dir().Write("fonts/c.bin", c);
    // Backslash separators, as other desktops write them.
    Choose(Config({Font(1, 16, "fonts\\a.bin"), Font(2, 24, "fonts\\b.bin"), Font(3, 32, "fonts/c.bin")}));
    EXPECT_EQ(Run(), FontJobOutcome::Downloaded);

    // The success names the files and bytes written.
    EXPECT_EQ(host.events, QStringList({"progress 0", "progress 33", "progress 66", "progress 100",
                                        "message 字库下载成功：3 个字库文件，共 6048 字节。"}));
    EXPECT_EQ(sim.Commands(), std::vector<int>({0x93, 0x91}));
    // The first length is the table, 3 entries of 8 bytes; the other three are the data.
    EXPECT_EQ(sim.PacketLengths(), std::vector<int>({24, 2048, 2048, 1952}));
    EXPECT_EQ(sim.TableBytes(), QByteArray("\x00\x01\x10\x10\x00\x00\x12\x00"
                                           "\x01\x02\x18\x18\xE8\x03\x12\x00"
                                           "\x02\x03\x20\x20\xA0\x0F\x12\x00",
                                           24));
    EXPECT_EQ(sim.Flash(0x120000, 1000), a);
    EXPECT_EQ(sim.Flash(0x1203E8, 3000), b);
    EXPECT_EQ(sim.Flash(0x120FA0, 2048), c);
    EXPECT_EQ(sim.Count("^close "), 1);
}

// The middle position is 50 although 2048 of 4000 bytes would be 51 percent: the bar moves in
// equal steps, not by bytes.
TEST_F(FontJob, TwoFilesOf1000And3000Bytes)
{
    sim.Dir().Write("fonts/a.bin", Samples(1000, 1));
    sim.Dir().Write("fonts/b.bin", Samples(3000, 2));
    Choose(Config({Font(1, 16, "fonts/a.bin"), Font(2, 24, "fonts/b.bin")}));
    Run();
    EXPECT_EQ(host.events, QStringList({"progress 0", "progress 50", "progress 100",
                                        "message 字库下载成功：2 个字库文件，共 4000 字节。"}));
    EXPECT_EQ(sim.PacketLengths(), std::vector<int>({16, 2048, 1952}));
}

// A phase ends with a packet shorter than 2048 bytes, so data that fills its last packet needs an
// empty one after it.
TEST_F(FontJob, OneFileOfExactly2048BytesEndsWithAnEmptyPacket)
{
    sim.Dir().Write("fonts/a.bin", Samples(2048, 1));
    Choose(Config({Font(1, 16, "fonts/a.bin")}));
    Run();
    EXPECT_EQ(sim.PacketLengths(), std::vector<int>({8, 2048, 0}));
    EXPECT_EQ(sim.Flash(0x120000, 2048), Samples(2048, 1));
}

// A font without a readable file keeps its table entry but adds nothing to the address, so entries
// 0 and 1 both hold 0x120000. The third font has no file attribute and gets the address after b's
// 10 bytes, 0x12000A. The message counts the one file that was sent.
TEST_F(FontJob, MissingFileSharesTheNextAddressAndSendsNoData)
{
    sim.Dir().Write("fonts/b.bin", Samples(10, 2));
    Choose(Config({Font(1, 16, "fonts/missing.bin"), Font(2, 16, "fonts/b.bin"),
                   "<font type=\"3\" width=\"8\" height=\"8\"/>"}));
    Run();
    EXPECT_EQ(sim.TableBytes(), QByteArray("\x00\x01\x10\x10\x00\x00\x12\x00"
                                           "\x01\x02\x10\x10\x00\x00\x12\x00"
                                           "\x02\x03\x08\x08\x0A\x00\x12\x00",
                                           24));
    EXPECT_EQ(sim.PacketLengths(), std::vector<int>({24, 10}));
    EXPECT_EQ(sim.Flash(0x120000, 10), Samples(10, 2));
    EXPECT_EQ(host.events, QStringList({"progress 0", "progress 100", "message 字库下载成功：1 个字库文件，共 10 字节。"}));
}

TEST_F(FontJob, NoFontElementEndsSilently)
{
    Choose("<fonts><other/></fonts>");
    EXPECT_EQ(Run(), FontJobOutcome::NoFonts);
    EXPECT_EQ(host.events, QStringList());
    EXPECT_TRUE(sim.Log().isEmpty());
}

// Mismatched tags, an empty file and an absent file give the same message, and the empty log shows
// that the module is not approached for any of them.
TEST_F(FontJob, ConfigurationThatCannotBeLoaded)
{
    for (const QByteArray& xml : {QByteArray("<fonts><font></fonts>"), QByteArray()}) {
        // The fixture's host serves all passes, so events of the previous one have to go first.
        host.events.clear();
        Choose(xml);
        EXPECT_EQ(Run(), FontJobOutcome::NotLoaded);
        EXPECT_EQ(host.events, QStringList({QStringLiteral("message ") + JobText::FontConfigOpenFailed()}));
    }
    host.events.clear();
    input.configPath = sim.Dir().Path("absent.xml");
    Run();
    EXPECT_EQ(host.events.back(), QStringLiteral("message ") + JobText::FontConfigOpenFailed());
    EXPECT_TRUE(sim.Log().isEmpty());
}

// 256 entries of 8 bytes are exactly 2048, hence the empty packet. The fonts name no file, so
// there is no font data to send.
TEST_F(FontJob, Exactly256FontsFillTheTablePacket)
{
    Choose(Config(QStringList(256, "<font type=\"1\"/>")));
    Run();
    EXPECT_EQ(sim.PacketLengths(), std::vector<int>({2048, 0}));
}

// The index is one byte of the entry and ends at 255, so a 257th font could not be numbered.
TEST_F(FontJob, MoreThan256FontsAreRefusedBeforeAnythingIsSent)
{
    Choose(Config(QStringList(257, "<font type=\"1\"/>")));
    EXPECT_EQ(Run(), FontJobOutcome::Refused);
    EXPECT_EQ(host.events, QStringList({QStringLiteral("message ") + MediaText::TooManyFonts()}));
    EXPECT_TRUE(sim.Log().isEmpty());
}

TEST_F(FontJob, ModuleNotFound)
{
    sim.Set("LUMIQ_SIM_DEVICES", "");
    Choose(Config({"<font type=\"1\"/>"}));
    EXPECT_EQ(Run(), FontJobOutcome::NoModule);
    EXPECT_EQ(host.events, QStringList({QStringLiteral("message ") + JobText::UsbOpenFailed()}));
    EXPECT_EQ(sim.Count("^close "), 0);
}

// A file that changed after the table was sent would put later fonts'
// data before their table addresses: the download fails instead.
TEST_F(FontJob, FileGoneOrChangedWhileStreamingFails)
{
    for (const bool remove : {true, false}) {
        SimSession s;
        ScriptedHost h(s);
        QDir().mkpath(s.Dir().Path("fonts"));
        s.Dir().Write("fonts/a.bin", Samples(100, 1));
        const QString b = s.Dir().Write("fonts/b.bin", Samples(3000, 2));
        const FontJobInput config{s.Dir().Write("config.xml", Config({Font(1, 16, "fonts/a.bin"), Font(2, 16, "fonts/b.bin")}))};
        // Position 0 is reported once the lengths for the table are known, which makes it the
        // moment to change b. The shorter b still gives 100 + 2999 bytes, more than one packet, so
        // the change must be noticed before the first 2048 bytes are full.
        h.onProgress = [&](int p) {
            if (p != 0)
                return;
            if (remove)
                QFile::remove(b);
            else
                s.Dir().Write("fonts/b.bin", Samples(2999, 2));
        };
        EXPECT_EQ(DownloadFontProc(h, config), FontJobOutcome::Failed);
        EXPECT_EQ(h.events, QStringList({"progress 0", kFailed, "progress 100"})) << remove;
        ASSERT_FALSE(h.closedAtMessage.empty()) << remove;
        EXPECT_FALSE(h.closedAtMessage.back());
        EXPECT_EQ(s.Count("^close "), 1);
        EXPECT_EQ(s.PacketLengths(), std::vector<int>({16})) << remove;  // none of b's bytes went out
    }
}

// The failure message comes first, then progress 100, then the module is closed.
TEST(FontJobFaults, EachFaultFailsTheDownload)
{
    // A value is either a command byte in hex or the number of a write, counted from 1: command
    // 0x93, table, command 0x91, then data as writes 4 and 5. The refused claim comes before the
    // first write, hence 0.
    const struct {
        const char* variable;
        const char* value;
        int writes;
    } faults[] = {
        {"LUMIQ_SIM_ACK_BAD", "0x93", 1}, {"LUMIQ_SIM_ACK_BAD", "2", 2},    {"LUMIQ_SIM_READ_ZERO", "0x91", 3},
        {"LUMIQ_SIM_WRITE_FAIL", "4", 4}, {"LUMIQ_SIM_READ_ZERO", "5", 5}, {"LUMIQ_SIM_VANISH", "4", 4},
        {"LUMIQ_SIM_CLAIM_FAIL", "1", 0},
    };
    for (const auto& f : faults) {
        SimSession sim;
        ScriptedHost host(sim);
        const FontJobInput config{sim.Dir().Write("config.xml", Config({Font(1, 16, "a.bin")}))};
        sim.Dir().Write("a.bin", Samples(2100, 1));  // two data packets
        sim.Set(f.variable, f.value);
        EXPECT_EQ(DownloadFontProc(host, config), FontJobOutcome::Failed);
        const std::string what = std::string(f.variable) + "=" + f.value;
        // Only the last two events are compared, because the positions before them depend on how
        // far the download got.
        EXPECT_EQ(host.events.mid(host.events.size() - 2), QStringList({kFailed, "progress 100"})) << what;
        ASSERT_FALSE(host.closedAtMessage.empty()) << what;
        EXPECT_FALSE(host.closedAtMessage.back()) << what;
        EXPECT_EQ(sim.Count("^close "), 1) << what;
        EXPECT_EQ(sim.Writes(), f.writes) << what;
    }
}

}  // namespace
