// SPDX-License-Identifier: MIT
// The picture download against the simulated module: wire bytes, flash
// contents, progress positions, faults, the index question and the limits
// checked before anything is sent.
#include "convert/picture_index.h"
#include "convert/raw_export.h"
#include "download/job_texts.h"
#include "download/picture_job.h"
#include "download/picture_table.h"
#include "tests/common/case_name.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/printers.h"
#include "tests/common/scripted_host.h"
#include "tests/common/sim_session.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <ostream>
#include <string>

namespace {


// Puts whole picture downloads through DownloadPicturesProc and compares what arrived with bytes
// worked out by hand or written by the raw export. A test saves small pictures into a session's
// folder, runs the job with a ScriptedHost that gives the answers and records messages and
// progress, then reads the session: Wire lists commands as C and packets as P with their length.
// The table goes out first, 16 bytes a picture, then the pixel data, which starts in flash at
// kBase. The PictureLimits tests call the limit checks directly and need no module.
constexpr qint64 kBase = 0xB00000;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Left half one colour, right half the other.
QString SaveHalves(const TempDir& dir, const QString& name, int w, int h, QRgb left = kRed, QRgb right = kBlue)
{
    QImage image(w, h, QImage::Format_RGB32);
    // With an odd width the middle column belongs to the right half, and a picture one pixel wide
    // is all right colour, since 1 / 2 is 0.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? left : right);
    const QString path = dir.Path(name);
    // The format is PNG whatever the extension says, so the pixels come back exactly even from
    // names such as a.bmp and e.jpg.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Rows of `w` pixels: the left half as `left` bytes, the right half as `right`.
QByteArray HalvesBytes(int w, int h, const QByteArray& left, const QByteArray& right)
{
    // Splits the row as SaveHalves does: 3 pixels are 1 left and 2 right.
    QByteArray row = left.repeated(w / 2) + right.repeated(w - w / 2);
    return row.repeated(h);
}

// The depth alone stands where a full set of conversion options can go. keptBytes limits how much
// encoded data the table pass may hold for the data phase; 0 makes the job decode each picture a
// second time.
PictureJobOutcome Download(ScriptedHost& host, const QStringList& paths, PixelFormat depth,
                           uint64_t keptBytes = kKeptPictureBytes)
{
    return DownloadPicturesProc(host, PictureJobInput{paths, depth}, keptBytes);
}

// A phase ends with a packet shorter than 2048 bytes, so an empty table and empty data are still
// one packet of 0 bytes each. The host has no scripted answer, which counts as No to the index
// question.
TEST(PictureJob, EmptyListIsTwoCommandsAndTwoEmptyPackets)
{
    SimSession sim;
    ScriptedHost host;
    EXPECT_EQ(Download(host, {}, PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
    EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P0", "C92", "P0"}));
    EXPECT_EQ(host.MessageTexts(), QStringList{JobText::AskExportIndex()});
    EXPECT_EQ(host.progress, (std::vector<int>{0, 100}));
    EXPECT_TRUE(host.saveSpecs.empty());  // answered No
    EXPECT_EQ(sim.Count(QStringLiteral("^close ")), 1);
}

// The entry reads, low byte first: index 0 in 2 bytes, a zero byte, address 0xB00000 in 4, width
// and height 16 in 2 each, size 512 = 0x200 in 3, and two zero bytes. Flash is asked for 600 bytes
// but the expected 512 must be all there is, so stray data after the picture would fail the test.
TEST(PictureJob, OnePicture16x16At16BitWireBytesAndFlash)
{
    SimSession sim;
    const QString a = SaveHalves(sim.Dir(), QStringLiteral("a.png"), 16, 16);
    ScriptedHost host;
    EXPECT_EQ(Download(host, {a}, PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
    EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P16", "C92", "P512"}));
    EXPECT_EQ(sim.TableBytes().toHex(), QByteArray("0000" "00" "0000b000" "1000" "1000" "000200" "00" "00"));
    // RGB565 low byte first: red 0xF800, blue 0x001F.
    EXPECT_EQ(sim.Flash(kBase, 600), HalvesBytes(16, 16, QByteArray::fromHex("00f8"), QByteArray::fromHex("1f00")));
    EXPECT_EQ(host.progress, (std::vector<int>{0, 100}));
    EXPECT_EQ(sim.Count(QStringLiteral("^WARNING|^ERROR|tail:")), 0);
}

// 100 × 50 × 3 is 15000 = 0x3A98 bytes, which gives the second address. Together with 768 bytes of
// the second picture that is 15768: seven packets of 2048 and one of 1432, which holds the last
// 664 bytes of the first picture and all of the second. Pictures are not padded to packet borders.
TEST(PictureJob, SecondPictureAfter100x50At24BitStartsAt0xB03A98)
{
    SimSession sim;
    const QString a = SaveHalves(sim.Dir(), QStringLiteral("a.bmp"), 100, 50);
    const QString b = SaveHalves(sim.Dir(), QStringLiteral("b.png"), 16, 16, kBlue, kRed);
    ScriptedHost host;
    EXPECT_EQ(Download(host, {a, b}, PixelFormat::Rgb888), PictureJobOutcome::Downloaded);
    EXPECT_EQ(sim.TableBytes().toHex(), QByteArray("0000" "00" "0000b000" "6400" "3200" "983a00" "0000"
                                                   "0100" "00" "983ab000" "1000" "1000" "000300" "0000"));
    const QByteArray red = QByteArray::fromHex("ff0000"), blue = QByteArray::fromHex("0000ff");
    EXPECT_EQ(sim.Flash(kBase, 20000), HalvesBytes(100, 50, red, blue) + HalvesBytes(16, 16, blue, red));
    EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P32", "C92", "P2048", "P2048", "P2048", "P2048", "P2048", "P2048",
                                       "P2048", "P1432"}));
    // The data phase reports the share sent before each packet.
    EXPECT_EQ(host.progress, (std::vector<int>{0, 12, 25, 38, 51, 64, 77, 90, 100}));
}

// 2000 is 0x07D0, stored as d007. The size needs all three bytes of its field.
TEST(PictureJob, Picture2000x2000At24BitFitsItsSizeField)
{
    SimSession sim;
    QImage image(2000, 2000, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const QString big = sim.Dir().Path(QStringLiteral("big.png"));
    ASSERT_TRUE(image.save(big, "PNG"));
    ScriptedHost host;
    EXPECT_EQ(Download(host, {big}, PixelFormat::Rgb888), PictureJobOutcome::Downloaded);
    // 12,000,000 = 0xB71B00.
    EXPECT_EQ(sim.TableBytes().toHex(), QByteArray("0000" "00" "0000b000" "d007" "d007" "001bb7" "0000"));
    EXPECT_EQ(sim.Count(QStringLiteral("picture data: 12000000 bytes in 5860 packets")), 1);
    // The last pixel lies in the last, partly filled packet, so this shows that the data arrived
    // to its end.
    EXPECT_EQ(sim.Flash(kBase + 12000000 - 3, 3), QByteArray::fromHex("010203"));
    std::vector<int> everyPercent(101);
    std::iota(everyPercent.begin(), everyPercent.end(), 0);
    EXPECT_EQ(host.progress, everyPercent);  // 5860 packets move the bar through every percent once
}

// The missing picture keeps its entry, and so the index of the pictures after it, but has zero
// width, height and size. Its address is 0xB00200, the same as that of c, because it adds nothing
// to the 512 bytes of a.
TEST(PictureJob, MissingPictureInTheMiddleTakesNoRoom)
{
    SimSession sim;
    const QString a = SaveHalves(sim.Dir(), QStringLiteral("a.png"), 16, 16);
    const QString c = SaveHalves(sim.Dir(), QStringLiteral("c.png"), 2, 2);
    ScriptedHost host;
    EXPECT_EQ(Download(host, {a, sim.Dir().Path(QStringLiteral("gone.png")), c}, PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
    EXPECT_EQ(sim.TableBytes().toHex(), QByteArray("0000" "00" "0000b000" "1000" "1000" "000200" "0000"
                                                   "0100" "00" "0002b000" "0000" "0000" "000000" "0000"
                                                   "0200" "00" "0002b000" "0200" "0200" "080000" "0000"));
    EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P48", "C92", "P520"}));
    EXPECT_EQ(sim.Flash(kBase + 512, 8), QByteArray::fromHex("00f81f0000f81f00"));
}

// The table phase covers a tenth of the bar: 2048 of 4800 bytes sent is 42 percent and gives 4,
// 4096 is 85 percent and gives 8. The data phase starts again from 0, so the bar goes back once.
TEST(PictureJob, TableProgressAndExactTableOf2048)
{
    SimSession sim;
    const QString dot = SaveHalves(sim.Dir(), QStringLiteral("dot.png"), 1, 1);
    {
        ScriptedHost host;
        EXPECT_EQ(Download(host, QStringList(300, dot), PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
        // Table of 4800 bytes: packets at 0, 2048, 4096 -> 0, 4, 8; data of 600 bytes -> 0.
        EXPECT_EQ(host.progress, (std::vector<int>{0, 4, 8, 0, 100}));
        EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P2048", "P2048", "P704", "C92", "P600"}));
    }
    // A second session gives the next download a wire list of its own. The outer one stays in
    // scope because dot lies in its folder.
    SimSession sim128;
    ScriptedHost host;
    EXPECT_EQ(Download(host, QStringList(128, dot), PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
    EXPECT_EQ(sim128.Wire(), (QStringList{"C90", "P2048", "P0", "C92", "P256"}));
    const QByteArray table = sim128.TableBytes();
    ASSERT_EQ(table.size(), 2048);
    // The last of 128 entries: index 127 = 0x7F, and an address 127 × 2 = 254 = 0xFE bytes past
    // the base.
    EXPECT_EQ(table.mid(127 * 16, 16).toHex(), QByteArray("7f00" "00" "fe00b000" "0100" "0100" "020000" "0000"));
}

TEST(PictureJob, StreamedPicturesEqualTheRawExport)
{
    SimSession sim;
    QStringList list;
    int n = 0;
    // The empty size stands for a picture that is listed but not saved. The colours depend on n,
    // so pictures sent in the wrong order would not match.
    for (const QSize s : {QSize(7, 3), QSize(33, 17), QSize(0, 0), QSize(50, 41), QSize(1, 1), QSize(64, 32)}) {
        const QString name = QStringLiteral("p%1.png").arg(n++);
        list << (s.isEmpty() ? sim.Dir().Path(name) : SaveHalves(sim.Dir(), name, s.width(), s.height(),
                                                                   qRgb(n * 40, 200 - n * 30, n * 17), qRgb(3, n, 250)));
    }
    for (const PixelFormat depth : AllPixelFormats()) {
        SimSession run;
        ScriptedHost host;
        ASSERT_EQ(Download(host, list, depth), PictureJobOutcome::Downloaded);
        const QString raw = run.Dir().Path(QStringLiteral("raw.bin"));
        ASSERT_TRUE(WriteRawBinary(list, depth, raw).ok);
        // The export is the reference: the module's flash has to hold the same bytes, with nothing
        // in the 100 after them.
        const QByteArray expected = TempDir::Read(raw);
        EXPECT_EQ(run.Flash(kBase, expected.size() + 100), expected) << depth;
        // Takes what follows the data command, which leaves the table packets out of the
        // comparison.
        QStringList data = run.Wire().mid(run.Wire().indexOf(QStringLiteral("C92")) + 1);
        QStringList shape(int(expected.size() / 2048), QStringLiteral("P2048"));
        // When the size is a multiple of 2048 the remainder is 0 and the expected last packet is
        // P0, the empty one that ends the phase.
        shape << QStringLiteral("P%1").arg(expected.size() % 2048);
        EXPECT_EQ(data, shape) << depth;
    }
}

// The table pass keeps the encoded bytes of the pictures that fit the
// budget; the others are decoded again. Whichever are kept, the module gets
// the same commands, table, packets, data and progress.
TEST(PictureJob, KeptAndDecodedAgainPicturesSendTheSameBytes)
{
    SimSession sim;
    QImage grey(9, 5, QImage::Format_Grayscale8);
    grey.fill(0x81);
    // The list mixes sources that decode differently, a greyscale picture and a gif among them,
    // with a missing file in the middle.
    const QStringList list{SaveHalves(sim.Dir(), QStringLiteral("a.png"), 41, 23),
                           SaveHalves(sim.Dir(), QStringLiteral("b.bmp"), 17, 30, qRgb(9, 99, 199)),
                           sim.Dir().Path(QStringLiteral("missing.png")),
                           sim.Dir().Write(QStringLiteral("c.gif"), export_fixtures::TwoPixelGif()),
                           export_fixtures::Save(sim.Dir(), QStringLiteral("d.png"), grey, "PNG"),
                           SaveHalves(sim.Dir(), QStringLiteral("e.jpg"), 41, 23)};
    for (const PixelFormat depth : AllPixelFormats()) {
        // The size of a.png once encoded, 943 pixels. As a budget it fits that picture to the byte
        // and leaves no room for another; twice that also takes b.bmp and d.png, but not the 943
        // pixels of e.jpg, as 943 + 510 + 45 are used by then.
        const uint64_t first = 41 * 23 * BytesPerPixel(depth);
        struct Run {
            QStringList wire;
            QByteArray table, flash;
            std::vector<int> progress;
        };
        std::vector<Run> runs;
        // None kept, the first picture exactly, about half, all.
        for (const uint64_t kept : {uint64_t{0}, first, 2 * first, kKeptPictureBytes}) {
            SimSession run;
            ScriptedHost host;
            ASSERT_EQ(Download(host, list, depth, kept), PictureJobOutcome::Downloaded);
            runs.push_back({run.Wire(), run.TableBytes(), run.Flash(kBase, 10000), host.progress});
        }
        // Run 0, with nothing kept, is what the others are measured against; the raw export below
        // then confirms run 0 itself.
        for (size_t k = 1; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].wire, runs[0].wire) << k;
            EXPECT_EQ(runs[k].table, runs[0].table) << k;
            EXPECT_EQ(runs[k].flash, runs[0].flash) << k;
            EXPECT_EQ(runs[k].progress, runs[0].progress) << k;
        }
        const QString raw = sim.Dir().Path(QStringLiteral("raw.bin"));
        ASSERT_TRUE(WriteRawBinary(list, depth, raw).ok);
        EXPECT_EQ(runs[0].flash.left(TempDir::Read(raw).size()), TempDir::Read(raw));
    }
}

// With options, the kept pictures and those decoded again are encoded
// alike: the module gets what the raw export with the same options writes
// (little-endian whatever the export's byte order), under the same table.
TEST(PictureJob, OptionsReachKeptAndDecodedAgainPicturesAlike)
{
    using namespace conversion_fixtures;
    SimSession sim;
    const QStringList list{export_fixtures::Save(sim.Dir(), QStringLiteral("a.png"), Varied(41, 23, 1), "PNG"),
                           export_fixtures::Save(sim.Dir(), QStringLiteral("b.png"), Varied(17, 30, 2), "PNG"),
                           sim.Dir().Path(QStringLiteral("missing.png")),
                           export_fixtures::Save(sim.Dir(), QStringLiteral("c.png"), Varied(8, 8, 3), "PNG")};
    for (const PixelFormat depth : AllPixelFormats()) {
        SCOPED_TRACE(depth);
        // Big-endian is set on purpose: ForModule must turn it into little-endian for the export
        // below, and the job gets the options without that call, so it has to do the same by
        // itself.
        const Conversion options = Settings(depth, Dithering::Diffusion, 0x102030, ByteOrder::Big);
        const QString raw = sim.Dir().Path(QStringLiteral("raw.bin"));
        ASSERT_TRUE(WriteRawBinary(list, options.ForModule(), raw).ok);
        const QByteArray expected = TempDir::Read(raw);
        // Overwrites the file that expected was read from, so the read has to come first. If the
        // plain export gave the same bytes, the comparisons below could not tell whether the
        // options reached the module at all.
        ASSERT_TRUE(WriteRawBinary(list, depth, raw).ok);
        EXPECT_NE(expected, TempDir::Read(raw)) << "the options change bytes";
        QByteArray plainTable;
        {
            SimSession run;
            ScriptedHost host;
            ASSERT_EQ(Download(host, list, depth), PictureJobOutcome::Downloaded);
            // Options change pixel values but not sizes, so the table of a download without them
            // must come back in each run below.
            plainTable = run.TableBytes();
        }
        const uint64_t first = 41 * 23 * BytesPerPixel(depth);
        // None kept, the first picture exactly, all.
        for (const uint64_t kept : {uint64_t{0}, first, kKeptPictureBytes}) {
            SimSession run;
            ScriptedHost host;
            ASSERT_EQ(DownloadPicturesProc(host, PictureJobInput{list, options}, kept),
                      PictureJobOutcome::Downloaded);
            EXPECT_EQ(run.TableBytes(), plainTable) << kept;
            EXPECT_EQ(run.Flash(kBase, expected.size() + 64), expected) << kept;
        }
    }
}

// A picture kept from the table pass is sent as it was decoded then.
TEST(PictureJob, KeptPictureIsSentAsTheTablePassDecodedIt)
{
    SimSession sim;
    const QString a = SaveHalves(sim.Dir(), QStringLiteral("a.png"), 16, 16);
    ScriptedHost host;
    // The first position is reported after the table pass has decoded the picture, so the file is
    // replaced between the two phases. The done flag lives in the stored lambda and limits this to
    // one replacement. Were the file read again, 20 × 20 pixels in swapped colours would turn up
    // instead of 16 × 16.
    host.onProgress = [&, done = false](int) mutable {
        if (!done)
            SaveHalves(sim.Dir(), QStringLiteral("a.png"), 20, 20, kBlue, kRed);
        done = true;
    };
    EXPECT_EQ(Download(host, {a}, PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
    EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P16", "C92", "P512"}));
    EXPECT_EQ(sim.Flash(kBase, 600), HalvesBytes(16, 16, QByteArray::fromHex("00f8"), QByteArray::fromHex("1f00")));
}

// at is either a command byte in hex, such as 0x92, or the number of a write counted from 1, so
// 0x92 and 3 name the same write here.
struct JobFault {
    const char* variable;
    const char* at;
    int writes;  // writes seen by the module, the failing one last
};

// googletest finds this by the namespace of JobFault and uses it to describe a failing case;
// without it the struct would be printed as raw bytes.
void PrintTo(const JobFault& f, std::ostream* os)
{
    *os << FaultSetting(f.variable, f.at) << ", " << f.writes << " writes";
}

class PictureJobFault : public ::testing::TestWithParam<JobFault> {};

// One 100 × 50 picture at 24-bit: 1 command 0x90, 2 table, 3 command 0x92, 4..11 data.
TEST_P(PictureJobFault, FailsClosesOnceAndAsksNothing)
{
    const JobFault& f = GetParam();
    SimSession sim;
    const QString a = SaveHalves(sim.Dir(), QStringLiteral("a.png"), 100, 50);
    SimSession::Set(f.variable, QString::fromLatin1(f.at));
    ScriptedHost host;
    // Yes is scripted so that an index question after a failure would go on to the save dialog and
    // show up in saveSpecs.
    host.answers = {MsgAnswer::Yes};
    EXPECT_EQ(Download(host, {a}, PixelFormat::Rgb888), PictureJobOutcome::Failed);
    EXPECT_EQ(host.MessageTexts(), QStringList{JobText::PicturesFailed()});
    EXPECT_TRUE(host.saveSpecs.empty());
    ASSERT_FALSE(host.progress.empty());
    EXPECT_EQ(host.progress.front(), 0);
    EXPECT_EQ(host.progress.back(), 100);
    // Equal counts mean that the job stops at the write that failed and sends nothing after it,
    // not even the rest of the phase.
    EXPECT_EQ(sim.Wire().size(), f.writes);
    EXPECT_EQ(sim.Count(QStringLiteral("^close ")), 1);
}

// The cases put faults on both commands, the table and the data, up to write 11, the last packet
// with the 664 bytes left after seven full ones. The generated names must differ from each other,
// as googletest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(
    Phases, PictureJobFault,
    ::testing::Values(JobFault{"LUMIQ_SIM_ACK_BAD", "0x90", 1}, JobFault{"LUMIQ_SIM_ACK_BAD", "2", 2},
                      JobFault{"LUMIQ_SIM_ACK_BAD", "0x92", 3}, JobFault{"LUMIQ_SIM_ACK_BAD", "4", 4},
                      JobFault{"LUMIQ_SIM_ACK_BAD", "11", 11}, JobFault{"LUMIQ_SIM_READ_ZERO", "1", 1},
                      JobFault{"LUMIQ_SIM_READ_ZERO", "2", 2}, JobFault{"LUMIQ_SIM_READ_ZERO", "3", 3},
                      JobFault{"LUMIQ_SIM_READ_ZERO", "7", 7}, JobFault{"LUMIQ_SIM_WRITE_FAIL", "1", 1},
                      JobFault{"LUMIQ_SIM_WRITE_FAIL", "2", 2}, JobFault{"LUMIQ_SIM_WRITE_FAIL", "3", 3},
                      JobFault{"LUMIQ_SIM_WRITE_FAIL", "5", 5}, JobFault{"LUMIQ_SIM_VANISH", "1", 1},
                      JobFault{"LUMIQ_SIM_VANISH", "2", 2}, JobFault{"LUMIQ_SIM_VANISH", "0x92", 3},
                      JobFault{"LUMIQ_SIM_VANISH", "9", 9}),
    [](const ::testing::TestParamInfo<JobFault>& info) { return FaultName(info.param.variable, info.param.at); });

// No device, a device list without the module, and a module that fails to open end alike: one
// message, a bar that was not moved, and nothing to close because nothing was opened.
TEST(PictureJob, ModuleMissingOrNotOpenedSendsNothingAndLeavesTheBar)
{
    for (const auto& [variable, value] : {std::pair{"LUMIQ_SIM_DEVICES", ""}, std::pair{"LUMIQ_SIM_DEVICES", "1514:5535"},
                                          std::pair{"LUMIQ_SIM_OPEN_FAIL", "1"}}) {
        SimSession sim;
        SimSession::Set(variable, QString::fromLatin1(value));
        ScriptedHost host;
        EXPECT_EQ(Download(host, {}, PixelFormat::Rgb565), PictureJobOutcome::NoModule) << variable;
        EXPECT_EQ(host.MessageTexts(), QStringList{JobText::UsbOpenFailed()}) << variable;
        EXPECT_TRUE(host.progress.empty()) << variable;
        EXPECT_EQ(sim.Count(QStringLiteral("^close | write |set_configuration")), 0) << variable;
    }
}

// The claim comes after a successful open, so this counts as a failed download and not as a
// missing module: the bar runs to 100 and the module is closed, though no command was written.
TEST(PictureJob, FailedClaimIsTheJobsFailureBeforeAnyCommand)
{
    SimSession sim;
    SimSession::Set("LUMIQ_SIM_CLAIM_FAIL", QStringLiteral("1"));
    ScriptedHost host;
    EXPECT_EQ(Download(host, {}, PixelFormat::Rgb565), PictureJobOutcome::Failed);
    EXPECT_EQ(host.MessageTexts(), QStringList{JobText::PicturesFailed()});
    EXPECT_EQ(host.progress, (std::vector<int>{0, 100}));
    EXPECT_TRUE(sim.Wire().isEmpty());
    EXPECT_EQ(sim.Count(QStringLiteral("^close ")), 1);
}

// The log shows set_configuration returning a negative result, yet table and data go out as usual.
// Unlike a failed claim, this result must not end the job.
TEST(PictureJob, RefusedConfigurationStillDownloads)
{
    SimSession sim;
    SimSession::Set("LUMIQ_SIM_CONFIG_FAIL", QStringLiteral("1"));
    const QString a = SaveHalves(sim.Dir(), QStringLiteral("a.png"), 16, 16);
    ScriptedHost host;
    EXPECT_EQ(Download(host, {a}, PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
    EXPECT_EQ(host.MessageTexts(), QStringList{JobText::AskExportIndex()});
    EXPECT_EQ(sim.Wire(), QStringList({"C90", "P16", "C92", "P512"}));
    EXPECT_EQ(sim.Count(QStringLiteral("^set_configuration 1 -> -")), 1);
}

// The index is written after the pictures are in the module, so its result decides only between
// Downloaded and IndexNotWritten. Declining in the save dialog is no error and stays Downloaded.
TEST(PictureJob, IndexQuestionSaveDialogAndWriter)
{
    SimSession sim;
    const QStringList list{SaveHalves(sim.Dir(), QStringLiteral("a.png"), 16, 16),
                           SaveHalves(sim.Dir(), QStringLiteral("b.png"), 3, 5)};
    const QString chosen = sim.Dir().Path(QStringLiteral("chosen.xml"));
    {
        ScriptedHost host;
        host.answers = {MsgAnswer::Yes};
        host.savePaths = {chosen};
        EXPECT_EQ(Download(host, list, PixelFormat::Rgb888), PictureJobOutcome::Downloaded);
        ASSERT_EQ(host.saveSpecs.size(), 1u);
        EXPECT_EQ(host.saveSpecs[0].filter, QStringLiteral("索引文件(*.xml)|*.xml;)||"));
        EXPECT_EQ(host.saveSpecs[0].initialName, QStringLiteral("images.xml"));
        EXPECT_EQ(host.saveSpecs[0].defaultExt, QStringLiteral("*.xml"));
        // The same list and depth go straight to the index writer, so the job has to pass both on
        // unchanged.
        const QString reference = sim.Dir().Path(QStringLiteral("reference.xml"));
        ASSERT_TRUE(WritePictureIndex(list, PixelFormat::Rgb888, reference).ok);
        EXPECT_EQ(TempDir::Read(chosen), TempDir::Read(reference));
        EXPECT_FALSE(TempDir::Read(chosen).isEmpty());
    }
    {
        ScriptedHost cancelled;
        cancelled.answers = {MsgAnswer::Yes};  // and the save dialog cancelled
        EXPECT_EQ(Download(cancelled, list, PixelFormat::Rgb565), PictureJobOutcome::Downloaded);
        EXPECT_EQ(cancelled.saveSpecs.size(), 1u);
    }
    {
        ScriptedHost unwritable;
        unwritable.answers = {MsgAnswer::Yes};
        // The folder does not exist, so the file cannot be created; this is reported as one file
        // error.
        unwritable.savePaths = {sim.Dir().Path(QStringLiteral("no/such/folder/index.xml"))};
        EXPECT_EQ(Download(unwritable, list, PixelFormat::Rgb565), PictureJobOutcome::IndexNotWritten);
        EXPECT_EQ(unwritable.fileErrors.size(), 1);
    }
}

// The index after a download is written as the index export writes it:
// never over one of the pictures, and in place only once complete.
TEST(PictureJob, IndexIsNeverWrittenOverAPictureNorHalfWritten)
{
    SimSession sim;
    const QStringList list{SaveHalves(sim.Dir(), QStringLiteral("a.png"), 4, 4),
                           SaveHalves(sim.Dir(), QStringLiteral("\U0001F600.png"), 3, 5)};
    const QByteArray picture = TempDir::Read(list[0]);
    {
        ScriptedHost host;
        host.answers = {MsgAnswer::Yes};
        // The second picture's name could not be written to an index either, which would be a file
        // error. None is recorded, so the check against the list's own pictures comes first. The
        // two messages are the question and the refusal that names the path.
        host.savePaths = {list[0]};
        EXPECT_EQ(Download(host, list, PixelFormat::Rgb565), PictureJobOutcome::IndexNotWritten);
        ASSERT_EQ(host.MessageTexts().size(), 2);
        EXPECT_TRUE(host.messages[1].text.contains(list[0])) << host.messages[1].text.toStdString();
        EXPECT_TRUE(host.fileErrors.isEmpty());
        EXPECT_EQ(TempDir::Read(list[0]), picture);
    }
    {
        // GBK has no form for the second name: the previous index stays.
        const QString index = sim.Dir().Write(QStringLiteral("images.xml"), "previous index");
        ScriptedHost host;
        host.answers = {MsgAnswer::Yes};
        host.savePaths = {index};
        EXPECT_EQ(Download(host, list, PixelFormat::Rgb565), PictureJobOutcome::IndexNotWritten);
        EXPECT_EQ(host.fileErrors.size(), 1);
        EXPECT_EQ(TempDir::Read(index), QByteArray("previous index"));
        // Hidden files are listed too, so a temporary file left behind with images in its name
        // would be found.
        EXPECT_EQ(QDir(sim.Dir().Path(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("images")),
                  QStringList{QStringLiteral("images.xml")});
    }
}

// The picture changes on disk after its size went into the table.
// Only a picture decoded again can be found changed: with no bytes kept,
// every picture is.
TEST(PictureJob, PictureChangedDuringTheDownloadFailsInsteadOfSendingOtherData)
{
    SimSession sim;
    const QString a = SaveHalves(sim.Dir(), QStringLiteral("a.png"), 100, 50);
    const QString b = SaveHalves(sim.Dir(), QStringLiteral("b.png"), 16, 16);
    // Both pictures lie in the outer session's folder and serve both passes; run gives each pass a
    // wire list of its own.
    for (const QString& changed : {a, b}) {
        SimSession run;
        ScriptedHost host;
        // The first report comes when the sizes are already in the table, so the new 20 × 20
        // picture no longer agrees with its entry.
        host.onProgress = [&, done = false](int) mutable {
            if (!done)
                SaveHalves(sim.Dir(), QFileInfo(changed).fileName(), 20, 20);
            done = true;
        };
        EXPECT_EQ(Download(host, {a, b}, PixelFormat::Rgb888, 0), PictureJobOutcome::Failed);
        EXPECT_EQ(host.MessageTexts(), QStringList{JobText::PicturesFailed()});
        EXPECT_EQ(host.progress.back(), 100);
        // With a changed, no data leaves. With b changed, seven packets of a have gone, 14336 of
        // its 15000 bytes; the other 664 wait to share a packet with b and are dropped.
        QStringList expected{"C90", "P32", "C92"};
        if (changed == b)  // the whole packets of the first picture went out, not its unfinished rest
            expected += QStringList(7, QStringLiteral("P2048"));
        EXPECT_EQ(run.Wire(), expected);
        // Restores the original size, 100 × 50 or 16 × 16, so that the next pass starts with two
        // pictures that match.
        SaveHalves(sim.Dir(), QFileInfo(changed).fileName(), changed == a ? 100 : 16, changed == a ? 50 : 16);
    }
}

// Width has 2 bytes in the entry, so 65535 is the most it holds and 65536 would be stored as 0.
// The message names the picture at fault and not the small one before it.
TEST(PictureJob, PictureTooLargeForItsEntryIsRefusedBeforeTheModuleIsTouched)
{
    SimSession sim;
    const QString small = SaveHalves(sim.Dir(), QStringLiteral("small.png"), 4, 4);
    const QString wide = SaveHalves(sim.Dir(), QStringLiteral("wide.png"), 65536, 1);
    ScriptedHost host;
    EXPECT_EQ(Download(host, {small, wide}, PixelFormat::Rgb565), PictureJobOutcome::Refused);
    ASSERT_EQ(host.MessageTexts().size(), 1);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("wide.png"))) << host.messages[0].text.toStdString();
    EXPECT_TRUE(host.progress.empty());
    EXPECT_TRUE(sim.Log().isEmpty());
}

// The index has 2 bytes and numbers pictures 0 to 65535. The path is of a file that was not
// created: the count alone decides, and the message gives it.
TEST(PictureJob, MoreThan65536PicturesAreRefusedBeforeAnythingIsRead)
{
    SimSession sim;
    ScriptedHost host;
    EXPECT_EQ(Download(host, QStringList(65537, sim.Dir().Path(QStringLiteral("x.png"))), PixelFormat::Rgb565), PictureJobOutcome::Refused);
    ASSERT_EQ(host.MessageTexts().size(), 1);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("65537")));
    EXPECT_TRUE(sim.Log().isEmpty());
}

struct LimitCase {
    std::vector<QSize> sizes;
    PixelFormat depth;
    int refused;  // position (from 1) named in the message, 0 when accepted
};

// "65535x1_1x65535_24bit", "300_of_4096x2047_16bit".
std::string LimitName(const LimitCase& c)
{
    // More than two equal sizes are shortened to a count; 300 sizes written one by one would make
    // a test name of about 3000 characters. One or two sizes are written out even when equal.
    std::string sizes;
    const bool same = std::all_of(c.sizes.begin(), c.sizes.end(), [&](QSize s) { return s == c.sizes.front(); });
    if (c.sizes.size() > 2 && same) {
        sizes = std::to_string(c.sizes.size()) + "_of_" + std::to_string(c.sizes.front().width()) + "x"
            + std::to_string(c.sizes.front().height());
    } else {
        for (const QSize s : c.sizes)
            sizes += std::to_string(s.width()) + "x" + std::to_string(s.height()) + "_";
    }
    return IdentifierFrom(sizes + "_" + std::to_string(BitsPerPixel(c.depth)) + "bit");
}

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << LimitName(c) << ": ";
    if (c.refused == 0)
        *os << "accepted";
    else
        *os << "refuses picture " << c.refused;
}

class PictureLimits : public ::testing::TestWithParam<LimitCase> {};

// The sizes are handed over directly, so the paths need not exist; they serve to name the picture
// in the message.
TEST_P(PictureLimits, NamesTheFirstPictureThatDoesNotFit)
{
    const LimitCase& c = GetParam();
    QStringList paths;
    for (size_t i = 0; i < c.sizes.size(); ++i)
        paths << QStringLiteral("/pictures/p%1.png").arg(i + 1);
    const QString problem = PictureLimitProblem(paths, c.sizes, c.depth);
    if (c.refused == 0) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    } else {
        EXPECT_TRUE(problem.contains(QStringLiteral("p%1.png").arg(c.refused))) << problem.toStdString();
        // No other picture may be named. The leading p keeps the search exact: p6.png is not part
        // of p256.png, whereas 6.png would be.
        for (size_t i = 1; i <= c.sizes.size(); ++i) {
            if (int(i) != c.refused) {
                EXPECT_FALSE(problem.contains(QStringLiteral("p%1.png").arg(i))) << problem.toStdString();
            }
        }
    }
}

// In the last case a picture has 4096 × 2047 × 2 = 16769024 bytes and fits its size field. Picture
// 256 starts at 0xB00000 + 255 × 16769024 = 4287635456, still below 4 GiB = 4294967296, but ends
// at 4304404480. It is refused for its end, not its start.
INSTANTIATE_TEST_SUITE_P(
    Limits, PictureLimits,
    ::testing::Values(LimitCase{{QSize(65535, 1), QSize(1, 65535)}, PixelFormat::Rgb888, 0},
                      LimitCase{{QSize(10, 10), QSize(65536, 1)}, PixelFormat::Rgb565, 2},
                      LimitCase{{QSize(1, 65536)}, PixelFormat::Rgb565, 1},
                      LimitCase{{QSize(2000, 2000)}, PixelFormat::Rgb888, 0},                  // 12,000,000 bytes fit in 24 bits
                      LimitCase{{QSize(4096, 2047)}, PixelFormat::Rgb565, 0},                  // just below 2^24
                      LimitCase{{QSize(1, 1), QSize(4096, 2048)}, PixelFormat::Rgb565, 2},     // exactly 2^24
                      LimitCase{{QSize(2365, 2365)}, PixelFormat::Rgb888, 1},                  // 16,779,675 bytes
                      LimitCase{std::vector<QSize>(300, QSize(4096, 2047)), PixelFormat::Rgb565, 256}),  // past 4 GiB of addresses
    [](const ::testing::TestParamInfo<LimitCase>& info) { return LimitName(info.param); });

// 65536 pictures use the indexes 0 to 0xFFFF, all that 2 bytes hold; one more has no index.
TEST(PictureLimits, CountOfTheIndexField)
{
    EXPECT_TRUE(PictureCountProblem(65536).isEmpty());
    EXPECT_FALSE(PictureCountProblem(65537).isEmpty());
}

}  // namespace
