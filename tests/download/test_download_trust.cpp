// SPDX-License-Identifier: MIT
// What a user can trust of a download, against the simulated module: the
// module's areas are never overrun, a cancel stops at a packet boundary and
// says what was sent, skipped pictures are named, and the pictures are
// decoded once. Texts are the Chinese originals.
#include "download/font_job.h"
#include "download/job_texts.h"
#include "download/module_map.h"
#include "download/picture_job.h"
#include "download/sound_job.h"
#include "download/transfer_meter.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/printers.h"
#include "tests/common/scripted_host.h"
#include "tests/common/sim_session.h"
#include "tests/common/wave_bytes.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kPictureBase = 0xB00000;

QString SaveSolid(const TempDir& dir, const QString& name, int w, int h, QRgb colour)
{
    return dir.Write(name, export_fixtures::SolidPng(w, h, colour));
}

// ---- the areas

struct AreaCase {
    const char* name;
    const ModuleArea* area;
    uint64_t bytes;
    bool fits;
};

class AreaCapacity : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaCapacity, ExactlyAtFitsOneByteOverIsRefusedWithTheFigures)
{
    const AreaCase& c = GetParam();
    const QString problem = CapacityProblem(*c.area, c.bytes);
    if (c.fits) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return;
    }
    EXPECT_EQ(problem, QStringLiteral("%1数据共 %2 字节，模块%1区只有 %3 字节，超出 1 字节，未下载！")
                           .arg(QString::fromUtf8(c.area->kind))
                           .arg(c.bytes)
                           .arg(c.bytes - 1));
}

INSTANTIATE_TEST_SUITE_P(Areas, AreaCapacity,
                         ::testing::Values(AreaCase{"PicturesAt", &kPictureArea, 0x6500000, true},
                                           AreaCase{"PicturesOver", &kPictureArea, 0x6500001, false},
                                           AreaCase{"FontsAt", &kFontArea, 0x9E0000, true},
                                           AreaCase{"FontsOver", &kFontArea, 0x9E0001, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AreaCapacity, AreasFollowEachOtherAsTheModuleLaysThemOut)
{
    EXPECT_EQ(kFontArea.begin, 0x120000u);
    EXPECT_EQ(kFontArea.end, kPictureArea.begin);
    EXPECT_EQ(kPictureArea.begin, 0xB00000u);
    EXPECT_EQ(kPictureArea.end, kSoundArea.begin);
    EXPECT_EQ(kSoundArea.begin, 0x7000000u);
    EXPECT_EQ(kPictureArea.Bytes(), 105906176u);
}

TEST(AreaCapacity, ShareOfThePictureArea)
{
    EXPECT_EQ(PictureAreaShareText(0), QStringLiteral("占模块图片区 0%"));
    EXPECT_EQ(PictureAreaShareText(kPictureArea.Bytes() * 37 / 100), QStringLiteral("占模块图片区 37%"));
    EXPECT_EQ(PictureAreaShareText(kPictureArea.Bytes()), QStringLiteral("占模块图片区 100%"));
    EXPECT_EQ(PictureAreaShareText(kPictureArea.Bytes() + 1), QStringLiteral("占模块图片区 101%（超出 1 字节）"));
}

// Fonts of exactly the area's size go; one byte more and nothing reaches
// the module, not even the module's opening.
TEST(FontCapacity, ExactlyAtTheAreaDownloadsOneByteOverSendsNothing)
{
    for (const uint64_t bytes : {kFontArea.Bytes(), kFontArea.Bytes() + 1}) {
        SimSession sim;
        QFile font(sim.Dir().Path("f.bin"));
        ASSERT_TRUE(font.open(QIODevice::WriteOnly));
        ASSERT_TRUE(font.resize(static_cast<qint64>(bytes)));
        font.close();
        const QString config = sim.Dir().Write("fonts.xml", "<fonts><font type=\"1\" file=\"f.bin\"/></fonts>");
        ScriptedHost host;
        const FontJobOutcome outcome = DownloadFontProc(host, {config});
        if (bytes == kFontArea.Bytes()) {
            EXPECT_EQ(outcome, FontJobOutcome::Downloaded);
            EXPECT_EQ(sim.Commands(), std::vector<int>({0x93, 0x91}));
            continue;
        }
        EXPECT_EQ(outcome, FontJobOutcome::Refused);
        EXPECT_EQ(host.MessageTexts(), QStringList{CapacityProblem(kFontArea, bytes)});
        EXPECT_EQ(sim.Count("command|packet|^open"), 0);
    }
}

// 101 MiB at 16 bits: twelve pictures of 2048 x 2048 and one of 2048 x 1280
// fill the picture area exactly. Every picture is replaced as soon as the
// data start: the module still gets what the table pass decoded, so no
// picture is decoded a second time.
TEST(PictureCapacity, ExactlyAtTheAreaDownloadsEachPictureDecodedOnce)
{
    SimSession sim;
    const QString big = SaveSolid(sim.Dir(), "big.png", 2048, 2048, qRgb(255, 0, 0));
    const QString last = SaveSolid(sim.Dir(), "last.png", 2048, 1280, qRgb(0, 0, 255));
    QStringList paths(12, big);
    paths << last;
    ScriptedHost host;
    host.onProgress = [&, done = false](int) mutable {
        if (done)
            return;
        done = true;
        SaveSolid(sim.Dir(), "big.png", 8, 8, qRgb(0, 255, 0));
        SaveSolid(sim.Dir(), "last.png", 8, 8, qRgb(0, 255, 0));
    };
    EXPECT_EQ(DownloadPicturesProc(host, PictureJobInput{paths, ColorDepth::Rgb565}), PictureJobOutcome::Downloaded);
    EXPECT_EQ(sim.Count(QStringLiteral("picture data: 105906176 bytes")), 1);
    EXPECT_EQ(sim.Flash(kPictureBase + 0x6500000 - 2, 2), QByteArray::fromHex("1f00"));  // blue, low byte first
    EXPECT_EQ(sim.Flash(kPictureBase + 11 * 8388608, 2), QByteArray::fromHex("00f8"));   // red
    EXPECT_EQ(sim.Count("^WARNING|^ERROR"), 0);
}

TEST(PictureCapacity, OverTheAreaSendsNothing)
{
    SimSession sim;
    const QString big = SaveSolid(sim.Dir(), "big.png", 2048, 2048, qRgb(255, 0, 0));
    const QString last = SaveSolid(sim.Dir(), "last.png", 2048, 1280, qRgb(0, 0, 255));
    const QString pixel = SaveSolid(sim.Dir(), "pixel.png", 1, 1, qRgb(0, 0, 0));
    QStringList paths(12, big);
    paths << last << pixel;  // one pixel, two bytes, over
    ScriptedHost host;
    EXPECT_EQ(DownloadPicturesProc(host, PictureJobInput{paths, ColorDepth::Rgb565}), PictureJobOutcome::Refused);
    EXPECT_EQ(host.MessageTexts(),
              QStringList{QStringLiteral("图片数据共 105906178 字节，模块图片区只有 105906176 字节，超出 2 字节，未下载！")});
    EXPECT_EQ(sim.Count("command|packet|^open"), 0);
}

// ---- cancel

struct CancelCase {
    const char* name;
    int check;         // the host says cancel at this question (3 pictures: 3 in the table pass)
    int writesBefore;  // commands and packets that went out before it
};

class PictureCancel : public ::testing::TestWithParam<CancelCase> {};

// Three pictures of 100 x 50 at 24 bits: 45,000 bytes, 22 packets of data.
TEST_P(PictureCancel, StopsAtThePacketBoundaryAndTheNextDownloadWorks)
{
    const CancelCase& c = GetParam();
    SimSession sim;
    const QString a = SaveSolid(sim.Dir(), "a.png", 100, 50, qRgb(1, 2, 3));
    const QStringList paths{a, a, a};
    ScriptedHost host(sim);
    host.cancelAtCheck = c.check;
    EXPECT_EQ(DownloadPicturesProc(host, PictureJobInput{paths, ColorDepth::Rgb888}), PictureJobOutcome::Cancelled);
    EXPECT_EQ(sim.Writes(), c.writesBefore);
    // Nothing is written after the cancel: the module is closed next.
    if (c.writesBefore > 0) {
        EXPECT_TRUE(ClosedAfterLastWrite(sim.Log()));
    }
    ASSERT_EQ(host.messages.size(), 1u);
    const QString text = host.messages[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("下载已取消"))) << text.toStdString();
    // Once the table went out, the module's table describes more than it got.
    const bool tableSent = c.writesBefore >= 2;
    EXPECT_EQ(text.contains(QStringLiteral("模块中的图片表描述的数据多于已发送的数据，重新下载即可恢复")), tableSent)
        << text.toStdString();
    EXPECT_TRUE(host.saveSpecs.empty());

    SimSession again;
    ScriptedHost next;
    EXPECT_EQ(DownloadPicturesProc(next, PictureJobInput{paths, ColorDepth::Rgb888}), PictureJobOutcome::Downloaded);
    EXPECT_EQ(again.Count("picture data: 45000 bytes in 22 packets"), 1);
    EXPECT_EQ(again.Count("^WARNING|^ERROR"), 0);
}

INSTANTIATE_TEST_SUITE_P(Points, PictureCancel,
                         ::testing::Values(CancelCase{"WhileDecoding", 2, 0}, CancelCase{"BeforeTheTableCommand", 4, 0},
                                           CancelCase{"BeforeTheTablePacket", 5, 1},
                                           CancelCase{"BeforeTheDataCommand", 6, 2},
                                           CancelCase{"AfterTheFirstDataPacket", 8, 4},
                                           CancelCase{"BeforeTheLastDataPacket", 28, 24}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureCancel, MessageSaysWhatWasSent)
{
    SimSession sim;
    const QString a = SaveSolid(sim.Dir(), "a.png", 100, 50, qRgb(1, 2, 3));
    ScriptedHost host;
    host.cancelAtCheck = 1 + 3;  // the table pass (1 picture), 0x90, the table; then stop before 0x92
    EXPECT_EQ(DownloadPicturesProc(host, PictureJobInput{{a}, ColorDepth::Rgb888}), PictureJobOutcome::Cancelled);
    EXPECT_EQ(host.MessageTexts(),
              QStringList{QStringLiteral("下载已取消：已发送 16 / 15016 字节。模块中的图片表描述的数据多于已发送的数据，"
                                         "重新下载即可恢复。")});
}

TEST(FontCancel, StopsBeforeTheNextPacket)
{
    SimSession sim;
    sim.Dir().Write("f.bin", QByteArray(5000, 'x'));
    const QString config = sim.Dir().Write("fonts.xml", "<fonts><font type=\"1\" file=\"f.bin\"/></fonts>");
    ScriptedHost host;
    host.cancelAtCheck = 5;  // 0x93, the table, 0x91, the first data packet; then stop
    EXPECT_EQ(DownloadFontProc(host, {config}), FontJobOutcome::Cancelled);
    EXPECT_EQ(sim.Wire(), (QStringList{"C93", "P8", "C91", "P2048"}));
    EXPECT_EQ(host.MessageTexts(),
              QStringList{QStringLiteral("下载已取消：已发送 2056 / 5008 字节。模块中的字库表描述的数据多于已发送的数据，"
                                         "重新下载即可恢复。")});
}

TEST(SoundCancel, StopsBeforeTheNextPacket)
{
    SimSession sim;
    const QString a = sim.Dir().Write("a.wav", wavfix::Canonical(1, 8000, 8, wavfix::Samples(5000, 1)));
    ScriptedHost host;
    host.cancelAtCheck = 1 + 1 + 5;  // reading the file, before sending, 0x94, the table, 0x95, one packet; stop
    EXPECT_EQ(DownloadSoundsProc(host, {{a}, sim.Dir().Path("wave.bin")}), SoundJobOutcome::Cancelled);
    EXPECT_EQ(sim.Wire(), (QStringList{"C94", "P16", "C95", "P2048"}));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.startsWith(QStringLiteral("下载已取消：已发送 2064 / 6160 字节。模块中的声音表")));
}

// ---- what was skipped

TEST(PictureSkipped, SuccessSaysHowManyWereSentAs0x0BeforeTheIndexQuestion)
{
    SimSession sim;
    const QString a = SaveSolid(sim.Dir(), "a.png", 4, 4, qRgb(1, 2, 3));
    const QString broken = sim.Dir().Write("broken.png", "not a picture");
    ScriptedHost host;
    const QStringList paths{a, broken, sim.Dir().Path("gone.png")};
    EXPECT_EQ(DownloadPicturesProc(host, PictureJobInput{paths, ColorDepth::Rgb565}), PictureJobOutcome::Downloaded);
    EXPECT_EQ(host.MessageTexts(),
              (QStringList{QStringLiteral("下载成功（2 张图片无法读取，按 0 × 0 写入）"), JobText::AskExportIndex()}));
    EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P48", "C92", "P32"}));
}

// A host that will not go on past unreadable pictures (lumiq-cli --strict)
// gets them named before anything is sent.
class RefusingHost : public ScriptedHost {
public:
    bool GoOnWithUnreadable(const QStringList& list, int count) override
    {
        named = list;
        total = count;
        return false;
    }
    QStringList named;
    int total = 0;
};

TEST(PictureSkipped, HostThatRefusesUnreadablePicturesStopsBeforeTheModule)
{
    SimSession sim;
    const QString a = SaveSolid(sim.Dir(), "a.png", 4, 4, qRgb(1, 2, 3));
    const QString gone = sim.Dir().Path("gone.png");
    RefusingHost host;
    EXPECT_EQ(DownloadPicturesProc(host, PictureJobInput{{a, gone}, ColorDepth::Rgb565}), PictureJobOutcome::Refused);
    EXPECT_EQ(host.named, QStringList{gone});
    EXPECT_EQ(host.total, 2);
    EXPECT_EQ(sim.Count("command|packet|^open"), 0);
}

// ---- transfer figures from a scripted clock

TEST(TransferMeter, RateOverTheLastSecondsAndTimeLeft)
{
    ScriptedHost host;
    double now = 0;
    CTransferMeter meter(host, 6000000, [&now] { return now; });
    EXPECT_EQ(TransferText(meter.Status()), QStringLiteral("已发送 0.0 / 6.0 MB，正在测量速率"));
    for (int second = 1; second <= 5; ++second) {
        now = second;
        EXPECT_TRUE(meter.MayGoOn());
        meter.Sent(600000);
    }
    EXPECT_EQ(TransferText(meter.Status()), QStringLiteral("已发送 3.0 / 6.0 MB，0.60 MB/s，剩余 5 秒"));
    // The link slows down: within three seconds the rate says so.
    for (int second = 6; second <= 8; ++second) {
        now = second;
        meter.Sent(300000);
    }
    EXPECT_EQ(TransferText(meter.Status()), QStringLiteral("已发送 3.9 / 6.0 MB，0.30 MB/s，剩余 7 秒"));
    // Told at the start and at most every quarter second, each time with what was sent.
    ASSERT_EQ(host.transfers.size(), 9u);
    EXPECT_EQ(host.transfers.front().sent, 0u);
    EXPECT_EQ(host.transfers.back().sent, 3900000u);
}

TEST(TransferMeter, ManyPacketsWithinAQuarterSecondAreToldOnce)
{
    ScriptedHost host;
    double now = 10;
    CTransferMeter meter(host, 2048 * 100, [&now] { return now; });
    for (int i = 0; i < 100; ++i) {
        now += 0.001;
        meter.Sent(2048);
    }
    meter.Finish();
    ASSERT_EQ(host.transfers.size(), 2u);  // the start and the end
    EXPECT_EQ(host.transfers.back().sent, 204800u);
    EXPECT_NEAR(host.transfers.back().bytesPerSecond, 2048000.0, 1.0);
}

TEST(TransferMeter, DurationWords)
{
    EXPECT_EQ(DurationText(0.2), QStringLiteral("1 秒"));
    EXPECT_EQ(DurationText(250), QStringLiteral("4 分 10 秒"));
    EXPECT_EQ(DurationText(3725), QStringLiteral("1 小时 2 分"));
}

}  // namespace
