// SPDX-License-Identifier: MIT
#include "download/job_texts.h"
#include "download/media_texts.h"
#include "download/sound_job.h"
#include "platform/gbk_text_file.h"
#include "tests/common/printers.h"
#include "tests/common/scripted_host.h"
#include "tests/common/sim_session.h"
#include "tests/common/wave_bytes.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace wavfix;

namespace {

// Runs the sound download against a simulated module and checks both ends of it: what the user is
// shown, in order, and what reached the table, the flash, the image file and the XML index. A
// fixture test fills in the input and the scripted answers, runs the job, then reads the host's
// events and the session's log and flash. Other tests cover files that do not load, the limit on
// the number of files, output that cannot be written and transfers that break off.
const QString kAsk = QStringLiteral("message ") + JobText::AskExportIndex();
const QString kFailed = QStringLiteral("message ") + JobText::SoundsFailed();

class SoundJob : public ::testing::Test {
protected:
    // The samples argument counts bytes of sound data, not frames: 3000 at 16 bits stereo is
    // reported as Size 3000.
    QString Wav(const QString& name, uint16_t channels, uint32_t rate, uint16_t bits, int samples, int seed)
    {
        return sim.Dir().Write(name, Canonical(channels, rate, bits, Samples(samples, seed)));
    }
    SoundJobOutcome Run() { return DownloadSoundsProc(host, input); }
    QString ImagePath() const { return sim.Dir().Path("data/lumiq/wave.bin"); }

    // Declared first because members are built in this order: the host refers to the session and
    // the input takes its folder from it.
    SimSession sim;
    ScriptedHost host{sim};
    SoundJobInput input{{}, sim.Dir().Path("data/lumiq/wave.bin")};
};

TEST_F(SoundJob, ThreeFilesLaidOutOn2048ByteBoundaries)
{
    // The sizes cover a short block, more than one block and an exact one: 1000 pads by 1048, 3000
    // by 1096 and 2048 by nothing, which makes an image of 8192 bytes, or four packets.
    input.paths = {Wav("a.wav", 1, 8000, 8, 1000, 1), Wav("b.wav", 2, 44100, 16, 3000, 2),
                       Wav("c.wav", 2, 48000, 16, 2048, 3)};
    host.answers = {MsgAnswer::Yes};
    host.savePaths = {sim.Dir().Path("waves.xml")};
    // Four data packets move the bar by 25 each, while the message counts 1000 + 3000 + 2048 =
    // 6048 bytes, leaving the padding out.
    EXPECT_EQ(Run(), SoundJobOutcome::Downloaded);

    // The last packet's 100 and the job's own on its way out are one
    // position: the bar is told it once.
    EXPECT_EQ(host.events, QStringList({"progress 0", "progress 25", "progress 50", "progress 75",
                                        "progress 100", "message 声音下载成功：3 个声音文件，共 6048 字节。", kAsk,
                                        "save"}));
    EXPECT_EQ(host.saveSpecs.at(0).initialName, "waves.xml");
    EXPECT_EQ(host.saveSpecs.at(0).defaultExt, "*.xml");
    EXPECT_EQ(host.saveSpecs.at(0).filter, QStringLiteral("索引文件(*.xml)|*.xml;)||"));
    EXPECT_TRUE(host.closedAtMessage.at(0));

    EXPECT_EQ(sim.Commands(), std::vector<int>({0x94, 0x95}));
    // The table goes first, 3 entries of 16 bytes; the image follows in 2048-byte packets, and a
    // packet of length 0 comes last.
    EXPECT_EQ(sim.PacketLengths(), std::vector<int>({48, 2048, 2048, 2048, 2048, 0}));
    // The last four bytes of an entry are the flash address, low byte first: 0x07000000, then
    // 0x07000800 after 2048 bytes, then 0x07001800 after 2048 + 4096. The explicit length 4 keeps
    // the literal from ending at its first zero byte.
    EXPECT_EQ(sim.TableBytes().mid(12, 4), QByteArray("\x00\x00\x00\x07", 4));
    EXPECT_EQ(sim.TableBytes().mid(28, 4), QByteArray("\x00\x08\x00\x07", 4));
    EXPECT_EQ(sim.TableBytes().mid(44, 4), QByteArray("\x00\x18\x00\x07", 4));
    EXPECT_EQ(sim.Count("^close "), 1);

    // Each sound in flash is its source's samples; the image pads with zeros.
    EXPECT_EQ(sim.Flash(0x7000000, 1000), Samples(1000, 1));
    EXPECT_EQ(sim.Flash(0x7000800, 3000), Samples(3000, 2));
    EXPECT_EQ(sim.Flash(0x7001800, 2048), Samples(2048, 3));
    const QByteArray image = TempDir::Read(ImagePath());
    EXPECT_EQ(image, Samples(1000, 1) + QByteArray(1048, '\0') + Samples(3000, 2) + QByteArray(1096, '\0') +
                         Samples(2048, 3));

    // Compared as bytes, so the CRLF line ends, the blank after SampleRate= and the missing line
    // end after the last tag all count.
    EXPECT_EQ(TempDir::Read(sim.Dir().Path("waves.xml")),
              "<Waves BaseAddress=\"0X07000000\">\r\n"
              "<Wave ID=\"0\" RelativePath=\"a.wav\" Channels=\"1\" BitsPerSample=\"8\" SampleRate= \"8000\" "
              "Size=\"1000\" OffsetAddress=\"0X00000000\"/>\r\n"
              "<Wave ID=\"1\" RelativePath=\"b.wav\" Channels=\"2\" BitsPerSample=\"16\" SampleRate= \"44100\" "
              "Size=\"3000\" OffsetAddress=\"0X00000800\"/>\r\n"
              "<Wave ID=\"2\" RelativePath=\"c.wav\" Channels=\"2\" BitsPerSample=\"16\" SampleRate= \"48000\" "
              "Size=\"2048\" OffsetAddress=\"0X00001800\"/>\r\n"
              "</Waves>");
}

TEST_F(SoundJob, FirstFileNotWaveKeepsItsSlot)
{
    // The first file does not load, but its index is not reused: the second file stays ID 1 while
    // its data starts at offset 0.
    input.paths = {sim.Dir().Write("text.wav", "plain text"), Wav("声音一.wav", 1, 16000, 16, 10, 4)};
    host.answers = {MsgAnswer::Yes};
    host.savePaths = {sim.Dir().Path("waves.xml")};
    Run();

    const QByteArray table = sim.TableBytes();
    ASSERT_EQ(table.size(), 32);
    EXPECT_EQ(table.left(16), QByteArray(16, '\0'));
    // Entry 1 reads: index 1, 1 channel, 0x10 = 16 bits, rate 0x3E80 = 16000, size 0x0A = 10,
    // address 0x07000000.
    EXPECT_EQ(table.mid(16), QByteArray("\x01\x01\x10\x00\x80\x3E\x00\x00\x0A\x00\x00\x00\x00\x00\x00\x07", 16));
    EXPECT_EQ(sim.Flash(0x7000000, 10), Samples(10, 4));
    std::string line;
    // The Chinese file name must be stored as GBK. The literal has plain \n while the index on
    // disk has CRLF, so Encode has to convert line ends as well for the comparison to hold.
    ASSERT_TRUE(GbkTextFile::Encode(u"<Waves BaseAddress=\"0X07000000\">\n<Wave ID=\"1\" RelativePath=\"声音一.wav\" "
                                    u"Channels=\"1\" BitsPerSample=\"16\" SampleRate= \"16000\" Size=\"10\" "
                                    u"OffsetAddress=\"0X00000000\"/>\n</Waves>",
                                    line));
    EXPECT_EQ(TempDir::Read(sim.Dir().Path("waves.xml")), QByteArray::fromStdString(line));
}

TEST_F(SoundJob, NoFileLoadsSendsOneEmptyPacketAndSucceeds)
{
    input.paths = {sim.Dir().Write("a.wav", "x"), sim.Dir().Write("b.wav", "y")};
    EXPECT_EQ(Run(), SoundJobOutcome::Downloaded);
    EXPECT_EQ(sim.PacketLengths(), std::vector<int>({32, 0}));
    // The files left out are named.
    EXPECT_EQ(host.events, QStringList({"progress 0", "progress 100",
                                        "message 声音下载成功：0 个声音文件，共 0 字节。a.wav 不是 PCM WAV 文件，未写入。"
                                        "b.wav 不是 PCM WAV 文件，未写入。",
                                        kAsk}));
    EXPECT_EQ(TempDir::Read(ImagePath()), QByteArray());
}

TEST_F(SoundJob, Exactly128FilesFillTheTablePacket)
{
    QStringList files;
    // 128 entries of 16 bytes are exactly 2048, the largest table that fits one packet.
    for (int i = 0; i < 128; ++i)
        files << Wav(QStringLiteral("s%1.wav").arg(i), 1, 8000, 8, 1, i);
    input.paths = files;
    Run();
    EXPECT_EQ(sim.PacketLengths().front(), 2048);
    EXPECT_EQ(sim.PacketLengths().size(), 1u + 128u + 1u);
    EXPECT_EQ(sim.TableBytes().mid(127 * 16, 1), QByteArray(1, char(127)));
    EXPECT_EQ(sim.Flash(0x7000000 + 127 * 2048, 1), Samples(1, 127));
    EXPECT_TRUE(host.events.contains(kAsk));
}

TEST_F(SoundJob, MoreThan128FilesAreRefusedBeforeAnythingIsSent)
{
    // These files are never created: the count alone decides, and a 129th entry would bring the
    // table to 2064 bytes. With no progress event and an empty log, the refusal comes before the
    // module is touched.
    QStringList files;
    for (int i = 0; i < 129; ++i)
        files << sim.Dir().Path(QStringLiteral("s%1.wav").arg(i));
    input.paths = files;
    EXPECT_EQ(Run(), SoundJobOutcome::Refused);
    EXPECT_EQ(host.events, QStringList({QStringLiteral("message ") + MediaText::TooManySounds()}));
    EXPECT_TRUE(sim.Log().isEmpty());
}

TEST_F(SoundJob, AnswerNoWritesNoIndex)
{
    input.paths = {Wav("a.wav", 1, 8000, 8, 5, 1)};
    host.savePaths = {sim.Dir().Path("waves.xml")};
    Run();
    EXPECT_EQ(host.events.back(), kAsk);
    EXPECT_FALSE(QFile::exists(sim.Dir().Path("waves.xml")));
}

TEST_F(SoundJob, IndexThatCannotBeCreatedIsReported)
{
    input.paths = {Wav("a.wav", 1, 8000, 8, 5, 1)};
    host.answers = {MsgAnswer::Yes};
    // The folder does not exist and is not created for the index. The sounds have already been
    // sent by then, so the outcome is IndexNotWritten and not Failed.
    const QString index = sim.Dir().Path("missing/waves.xml");
    host.savePaths = {index};
    EXPECT_EQ(Run(), SoundJobOutcome::IndexNotWritten);
    EXPECT_EQ(host.events.back(), "file error " + index);
}

// The waves index is put in place only once complete: an index that cannot
// be written (a file name GBK has no form for) leaves the previous one as it was.
TEST_F(SoundJob, IndexThatCannotBeWrittenKeepsThePreviousOne)
{
    input.paths = {Wav(QStringLiteral("a\U0001F600.wav"), 1, 8000, 8, 100, 1)};
    host.answers = {MsgAnswer::Yes};
    const QString index = sim.Dir().Write("waves.xml", "<Waves previous=\"1\"/>");
    host.savePaths = {index};
    EXPECT_EQ(Run(), SoundJobOutcome::IndexNotWritten);
    EXPECT_EQ(host.events.back(), "file error " + index);
    EXPECT_EQ(TempDir::Read(index), QByteArray("<Waves previous=\"1\"/>"));
    // Hidden files are listed too, so a temporary file left beside the index would fail the test.
    EXPECT_EQ(QDir(sim.Dir().Path(".")).entryList({"*waves*"}, QDir::Files | QDir::Hidden), QStringList{"waves.xml"});
}

TEST_F(SoundJob, ModuleMissingOrNotOpened)
{
    for (const char* variable : {"LUMIQ_SIM_OPEN_FAIL", "LUMIQ_SIM_DEVICES"}) {
        SimSession fresh;
        ScriptedHost h(fresh);
        SoundJobInput one = input;
        one.paths = {Wav("a.wav", 1, 8000, 8, 5, 1)};
        fresh.Set(variable, std::string(variable) == "LUMIQ_SIM_DEVICES" ? "" : "1");
        EXPECT_EQ(DownloadSoundsProc(h, one), SoundJobOutcome::NoModule);
        EXPECT_EQ(h.events, QStringList({"progress 0", QStringLiteral("message ") + JobText::UsbOpenFailed()}))
            << variable;
        EXPECT_EQ(fresh.Count("^close "), 0);
        EXPECT_TRUE(fresh.Commands().empty());
    }
}

// Each fault ends the transfer at once: nothing written after it, progress
// 100, the module closed once, then the failure message.
TEST(SoundJobFaults, EachFaultFailsTheDownload)
{
    const struct {
        const char* variable;
        const char* value;
        // Exchange 1 is command 0x94, 2 the table, 3 command 0x95 and 4 to 6 the data. A value
        // such as 0x95 picks the exchange by its command, a plain number by its position, and the
        // failing exchange is itself counted: 0x95 gives 3. LUMIQ_SIM_CLAIM_FAIL is a switch, so
        // its 1 is no position and nothing is written.
        int writes;  // exchanges written before the job stopped
    } faults[] = {
        {"LUMIQ_SIM_ACK_BAD", "0x94", 1},   {"LUMIQ_SIM_ACK_BAD", "2", 2},  {"LUMIQ_SIM_READ_ZERO", "0x95", 3},
        {"LUMIQ_SIM_WRITE_FAIL", "4", 4},   {"LUMIQ_SIM_ACK_BAD", "6", 6},  {"LUMIQ_SIM_VANISH", "5", 5},
        {"LUMIQ_SIM_CLAIM_FAIL", "1", 0},
    };
    for (const auto& f : faults) {
        SimSession sim;
        ScriptedHost host(sim);
        host.answers = {MsgAnswer::Yes};
        const QString wav = sim.Dir().Write("a.wav", Canonical(1, 8000, 8, Samples(5000)));  // three data packets
        sim.Set(f.variable, f.value);
        EXPECT_EQ(DownloadSoundsProc(host, {{wav}, sim.Dir().Path("wave.bin")}), SoundJobOutcome::Failed);
        const std::string what = std::string(f.variable) + "=" + f.value;
        EXPECT_EQ(host.events.back(), kFailed) << what;
        EXPECT_EQ(host.events.at(host.events.size() - 2), "progress 100") << what;
        EXPECT_FALSE(host.events.contains(kAsk)) << what;
        // Calling back() on an empty vector is undefined, so this check has to stop the test
        // first.
        ASSERT_FALSE(host.closedAtMessage.empty()) << what;
        EXPECT_TRUE(host.closedAtMessage.back()) << what;
        EXPECT_EQ(sim.Count("^close "), 1) << what;
        EXPECT_EQ(sim.Writes(), f.writes) << what;
    }
}

// A refused configuration is only logged: the claim decides, and it works.
TEST_F(SoundJob, RefusedConfigurationStillDownloads)
{
    sim.Set("LUMIQ_SIM_CONFIG_FAIL", "1");
    input.paths = {Wav("a.wav", 1, 8000, 8, 1000, 1)};
    EXPECT_EQ(Run(), SoundJobOutcome::Downloaded);
    EXPECT_EQ(sim.Count("set_configuration 1 -> -"), 1);
    EXPECT_EQ(sim.Commands(), std::vector<int>({0x94, 0x95}));
    EXPECT_EQ(sim.Flash(0x7000000, 1000), Samples(1000, 1));
}

TEST_F(SoundJob, ImageThatCannotBeCreatedFailsAndClosesTheModule)
{
    // A path below a regular file cannot be created even by root, whom a read-only folder would
    // not stop.
    const QString blocker = sim.Dir().Write("blocker", "a file where a folder should be");
    input.imagePath = blocker + "/lumiq/wave.bin";
    input.paths = {Wav("a.wav", 1, 8000, 8, 5, 1)};
    EXPECT_EQ(Run(), SoundJobOutcome::Failed);
    EXPECT_EQ(host.events, QStringList({"progress 0", "progress 100", kFailed}));
    EXPECT_EQ(sim.Count("^close "), 1);
    EXPECT_TRUE(sim.Commands().empty());
}

// A full disk: the write fails when the image is flushed, before anything is sent.
TEST_F(SoundJob, ImageThatCannotBeWrittenFailsAndClosesTheModule)
{
    // Linux offers /dev/full, a device that opens normally and fails writes with "no space left";
    // elsewhere the test is skipped.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    input.imagePath = "/dev/full";
    input.paths = {Wav("a.wav", 1, 8000, 8, 5000, 1)};
    EXPECT_EQ(Run(), SoundJobOutcome::Failed);
    EXPECT_EQ(host.events, QStringList({"progress 0", "progress 100", kFailed}));
    EXPECT_EQ(sim.Count("^close "), 1);
    EXPECT_TRUE(sim.Commands().empty());
}

// The image is made anew by every download: it is cache, not data.
TEST(SoundImagePath, LivesInTheUsersCacheFolder)
{
    TempDir dir;
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing. The isNull check below keeps the two apart, so the environment is put back as it
    // was for later tests.
    const QByteArray old = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.Path("cache")));
    EXPECT_EQ(DefaultSoundImagePath(), dir.Path("cache") + "/lumiq/wave.bin");
    if (old.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", old);
}

}  // namespace
