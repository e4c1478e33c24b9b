// SPDX-License-Identifier: MIT
// "下载图片" from the window against the simulated module: the job downloads
// the list and depth as they were when the command started.
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "download/job_texts.h"
#include "gallery/image_gallery.h"
#include "tests/app/window_controls.h"
#include "convert/raw_export.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/scripted_host.h"
#include "tests/common/sim_session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QProgressBar>
#include <QSettings>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

namespace {

// Writes a picture of one colour as PNG, which is lossless, so the bytes expected in the module
// can be worked out from the colour.
QString SaveSolid(const TempDir& dir, const QString& name, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.Path(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Starts a download of two pictures, then empties the list and changes the depth while it runs.
// The module's contents and the index must still describe the two pictures at 24 bits.
TEST(DownloadPicturesCommand, DownloadsTheListAsItWasWhenTheCommandStarted)
{
    SimSession sim;
    MainWindow dlg;
    auto owned = std::make_unique<ScriptedHost>();
    ScriptedHost* script = owned.get();
    dlg.SetPrompts(std::move(owned));
    ASSERT_TRUE(Act(dlg, Cmd::DownloadPictures)->isEnabled());

    dlg.Gallery().List().Add(SaveSolid(sim.Dir(), QStringLiteral("a.png"), 4, 2, qRgb(255, 0, 0)));
    dlg.Gallery().List().Add(SaveSolid(sim.Dir(), QStringLiteral("b.png"), 1, 1, qRgb(0, 0, 255)));
    Combo(dlg, Ctl::DepthList)->setCurrentIndex(1);  // 24-bit, taken by the command's data exchange
    // Both replies are queued before the start: Yes to the index question, then the path for the
    // save dialog that follows it.
    script->answers.push_back(MsgAnswer::Yes);
    script->savePaths.push_back(sim.Dir().Path(QStringLiteral("images.xml")));

    Trigger(dlg, Cmd::DownloadPictures);
    // Changes after the start do not reach the running job.
    dlg.Gallery().List().Clear();
    Combo(dlg, Ctl::DepthList)->setCurrentIndex(0);
    // The job reports through the window's event loop, so events are handled until it ends, then
    // once more for what came last.
    while (dlg.IsJobRunning())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    dlg.WaitForJob();
    QApplication::processEvents();

    // The first picture has 4 × 2 pixels, 24 bytes of red, and the second a single blue one, 3
    // bytes: 27 in all. Asking for 64 bytes makes sure that nothing was written behind them.
    EXPECT_EQ(sim.Flash(0xB00000, 64), QByteArray::fromHex("ff0000").repeated(8) + QByteArray::fromHex("0000ff"));
    EXPECT_EQ(sim.Wire(), (QStringList{"C90", "P32", "C92", "P27"}));
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(script->messages[0].text, JobText::AskExportIndex());
    EXPECT_EQ(script->messages[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(script->saveSpecs.size(), 1u);
    EXPECT_EQ(script->saveSpecs[0].initialName, QStringLiteral("images.xml"));
    // The second picture starts where the first ends: 24 bytes, 0X18. It is still listed although
    // the window's list was cleared, so the index too comes from the job's copy.
    EXPECT_TRUE(TempDir::Read(sim.Dir().Path(QStringLiteral("images.xml")))
                    .contains("<Image ID=\"1\" RelativePath=\"b.png\" Width=\"1\" Height=\"1\" OffsetAddress=\"0X00000018\"/>"));
    EXPECT_EQ(Progress(dlg)->value(), 100);
}

TEST(DownloadPicturesCommand, NoModuleShowsTheUsbMessage)
{
    SimSession sim;
    SimSession::Set("LUMIQ_SIM_DEVICES", QString());
    MainWindow dlg;
    auto owned = std::make_unique<ScriptedHost>();
    ScriptedHost* script = owned.get();
    dlg.SetPrompts(std::move(owned));
    Trigger(dlg, Cmd::DownloadPictures);
    while (dlg.IsJobRunning())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    dlg.WaitForJob();
    // The failure is the sole message: after it the user is not asked about an index of pictures
    // that never reached the module.
    ASSERT_EQ(script->messages.size(), 1u);
    EXPECT_EQ(script->messages[0].text, JobText::UsbOpenFailed());
    EXPECT_TRUE(sim.Wire().isEmpty());
}

// Holds a job open that does nothing but wait, so that the command meets a busy window at a known
// moment.
TEST(DownloadPicturesCommand, WhileAJobRunsItOnlyTakesTheSettings)
{
    SimSession sim;
    MainWindow dlg;
    std::atomic<bool> release{false};
    ASSERT_TRUE(dlg.StartDownloadJob([&] {
        while (!release)
            QThread::msleep(1);
    }));
    Combo(dlg, Ctl::DepthList)->setCurrentIndex(1);
    Trigger(dlg, Cmd::DownloadPictures);
    EXPECT_EQ(dlg.Settings().depth, PixelFormat::Rgb888);  // taken although the command is ignored
    // Let go before the wait, or WaitForJob() would not return. The wait also keeps `release`
    // alive until the job has stopped reading it.
    release = true;
    dlg.WaitForJob();
    EXPECT_TRUE(sim.Wire().isEmpty());  // the ignored command sent nothing
}

// The job's copy holds the window's conversion options; the module gets the
// pixels little-endian whatever byte order the exports use.
TEST(DownloadPicturesCommand, DownloadsWithTheConversionOptionsOfTheWindow)
{
    using namespace conversion_fixtures;
    SimSession sim;
    // Gives the window a settings file inside the session's directory, so the options set here
    // neither come from the user's settings nor end up in them.
    MainWindow dlg(nullptr,
                    std::make_unique<QSettings>(sim.Dir().Path(QStringLiteral("lumiq.conf")), QSettings::IniFormat));
    dlg.SetPrompts(std::make_unique<ScriptedHost>());  // the index question answered No
    // The sizes are odd and different, and the pixels vary, so a picture out of order or a shifted
    // byte changes the result.
    const QStringList paths = {export_fixtures::Save(sim.Dir(), QStringLiteral("a.png"), Varied(13, 9, 1), "PNG"),
                               export_fixtures::Save(sim.Dir(), QStringLiteral("b.png"), Varied(5, 4, 2), "PNG")};
    for (const QString& p : paths)
        dlg.Gallery().List().Add(p);
    // The format and the byte order here differ on purpose from what the module should get. Only
    // the options are handed to the window; the format comes from the depth list, and Rgb888 must
    // not leak through.
    const Conversion options = Settings(PixelFormat::Rgb888, Dithering::Ordered, 0x102030, ByteOrder::Big);
    dlg.SetConversionOptions(options.options);
    Combo(dlg, Ctl::DepthList)->setCurrentIndex(0);  // 16-bit
    // Takes over what the controls show, as a command does before it runs. The snapshot is read
    // here without a command, so the step has to be made by hand.
    dlg.TakeShownSettings();
    const PictureJobInput snapshot = dlg.PictureSnapshot();
    EXPECT_EQ(snapshot.settings.format, PixelFormat::Rgb565);
    EXPECT_EQ(snapshot.settings.options.dithering, Dithering::Ordered);
    EXPECT_EQ(snapshot.settings.options.background, std::optional<uint32_t>(0x102030));
    // The expected value names no byte order: Settings() of the snapshot drops the big-endian
    // choice, which is for exports.
    EXPECT_EQ(snapshot.Settings(), Settings(PixelFormat::Rgb565, Dithering::Ordered, 0x102030));

    Trigger(dlg, Cmd::DownloadPictures);
    while (dlg.IsJobRunning())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    dlg.WaitForJob();
    QApplication::processEvents();

    const QString raw = sim.Dir().Path(QStringLiteral("raw.bin"));
    // The raw export with the same options serves as the reference, so the download is held to the
    // bytes that the converter writes to a file.
    ASSERT_TRUE(WriteRawBinary(paths, Settings(PixelFormat::Rgb565, Dithering::Ordered, 0x102030), raw).ok);
    const QByteArray expected = TempDir::Read(raw);
    // 117 and 20 pixels at 2 bytes each make 274. Checking the size first keeps an empty or short
    // reference from matching by accident.
    ASSERT_EQ(expected.size(), (13 * 9 + 5 * 4) * 2);
    EXPECT_EQ(sim.Flash(0xB00000, expected.size() + 64), expected);
    // Overwrites the reference file, whose bytes were read before. If the plain conversion gave
    // the same bytes, the comparison above would not show that the options were used.
    ASSERT_TRUE(WriteRawBinary(paths, PixelFormat::Rgb565, raw).ok);
    EXPECT_NE(expected, TempDir::Read(raw)) << "the options change bytes";
}

}  // namespace
