// SPDX-License-Identifier: MIT
// The window while a download runs, against the simulated module on a slow
// link: the download commands are disabled, the panel shows bytes, rate and
// time left, 取消 and Escape stop the job at a packet boundary, and closing
// the window offers to cancel. Texts are the Chinese originals.
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "app/download_panel.h"
#include "download/job_texts.h"
#include "gallery/image_gallery.h"
#include "sim/sim_variables.h"
#include "tests/app/window_controls.h"
#include "tests/common/scripted_host.h"
#include "tests/common/sim_session.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts with one picture in the list and a link slow enough to catch the job halfway.
// The usual course is StartAndWaitForPackets(), an action of the user, then WaitForTheEnd(), after
// which the module's log tells how far the job came.
class DownloadPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 120,000 bytes at 50 kB/s: about 2.4 s, time enough to act.
        SimSession::Set(SimVariable::kLinkKbps, "50");
        // 200 × 200 pixels at 3 bytes each give the 120,000 bytes. At 16 bits they would be 80,000
        // and the totals expected below would not fit.
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(qRgb(1, 2, 3));
        const QString path = sim.Dir().Path(QStringLiteral("a.png"));
        ASSERT_TRUE(image.save(path, "PNG"));
        auto owned = std::make_unique<ScriptedHost>();
        script = owned.get();
        dlg.SetPrompts(std::move(owned));
        dlg.Gallery().List().Add(path);
        Combo(dlg, Ctl::DepthList)->setCurrentIndex(1);  // 24-bit
    }
    // Handles events until the condition holds, for at most 30 seconds. Running out of time is not
    // reported here, so the caller has to check the state it waited for.
    void WaitFor(const std::function<bool()>& done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    void StartAndWaitForPackets()
    {
        Trigger(dlg, Cmd::DownloadPictures);
        // Three packets are 6144 bytes, about a twentieth of the whole, so the transfer is really
        // under way and far from done when the test acts.
        WaitFor([&] { return sim.Count(QStringLiteral("packet length=2048")) >= 3; });
    }
    void WaitForTheEnd()
    {
        WaitFor([&] { return !dlg.IsJobRunning(); });
        dlg.WaitForJob();
    }
    void ExpectCancelledAtAPacketBoundary()
    {
        const QStringList texts = script->MessageTexts();
        // The total is 16 bytes more than the 120,000 of the pixels, as the job's figures cover
        // everything it sends. The number already sent varies with timing, so the pattern accepts
        // any digits.
        EXPECT_EQ(texts.filter(QRegularExpression(QStringLiteral("^下载已取消：已发送 \\d+ / 120016 字节。"))).size(), 1)
            << texts.join(u'|').toStdString();
        EXPECT_FALSE(script->MessageTexts().contains(JobText::AskExportIndex()));
        // A complete run has 58 full packets, since 58 × 2048 is 118,784 and the rest is shorter
        // than a packet. Fewer than 58 means the job stopped early.
        EXPECT_LT(sim.Count(QStringLiteral("packet length=2048")), 58);
        // The module logs this line for a completed picture transfer, so it must be missing. The
        // connection, on the other hand, has to be closed once even after a cancel.
        EXPECT_EQ(sim.Count(QStringLiteral("picture data:")), 0);
        EXPECT_EQ(sim.Count(QStringLiteral("^close ")), 1);
    }

    SimSession sim;
    MainWindow dlg;
    ScriptedHost* script = nullptr;
};

// The commands that start a download. Tests check the action and the button of each, since a user
// can reach them by either.
const char* const kStarters[] = {Cmd::DownloadPictures, Cmd::DownloadFont, Cmd::DownloadSounds};

TEST_F(DownloadPanelTest, StartersAreDisabledWhileTheFiguresShowAndCancelStopsTheJob)
{
    DownloadPanel& panel = dlg.Downloads();
    // isVisibleTo() asks whether the panel would show if the window did. This test never shows the
    // window, so isVisible() would be false in both states.
    EXPECT_FALSE(panel.isVisibleTo(&dlg));
    StartAndWaitForPackets();
    for (const char* id : kStarters) {
        EXPECT_FALSE(Act(dlg, id)->isEnabled()) << id;
        EXPECT_FALSE(Button(dlg, id)->isEnabled()) << id;
    }
    EXPECT_TRUE(panel.isVisibleTo(&dlg));
    // The rate is not there from the first packet, so the test waits for it before it looks at the
    // rest of the label.
    WaitFor([&] { return panel.TransferLabel()->text().contains(QStringLiteral("MB/s")); });
    EXPECT_TRUE(panel.TransferLabel()->text().startsWith(QStringLiteral("已发送 "))) << panel.TransferLabel()->text().toStdString();
    EXPECT_TRUE(panel.TransferLabel()->text().contains(QStringLiteral("剩余 ")));

    QTest::mouseClick(panel.CancelButton(), Qt::LeftButton);
    WaitForTheEnd();
    ExpectCancelledAtAPacketBoundary();
    for (const char* id : kStarters) {
        EXPECT_TRUE(Act(dlg, id)->isEnabled()) << id;
        EXPECT_TRUE(Button(dlg, id)->isEnabled()) << id;
    }
    EXPECT_FALSE(panel.isVisibleTo(&dlg));

    // The next download starts the bar at 0 and goes through.
    SimSession::Set(SimVariable::kLinkKbps, "");
    // A value no download would leave behind. Reading 0 right after the trigger then proves that
    // the bar was reset and was not at 0 anyway.
    Progress(dlg)->setValue(77);
    Trigger(dlg, Cmd::DownloadPictures);
    EXPECT_EQ(Progress(dlg)->value(), 0);
    WaitForTheEnd();
    EXPECT_EQ(sim.Count(QStringLiteral("picture data: 120000 bytes")), 1);
}

TEST_F(DownloadPanelTest, EscapeCancelsTheDownload)
{
    dlg.show();
    dlg.activateWindow();
    // A key press reaches the window's shortcuts reliably only when the window is active, so the
    // test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    StartAndWaitForPackets();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    WaitForTheEnd();
    ExpectCancelledAtAPacketBoundary();
    EXPECT_TRUE(dlg.isVisible());  // Escape cancelled the download, it did not close the window
}

TEST_F(DownloadPanelTest, ClosingDuringADownloadOffersToCancelAndClosesOnceStopped)
{
    dlg.show();
    StartAndWaitForPackets();
    // Queued before close(), because the question is asked during that call.
    script->answers = {MsgAnswer::Yes};
    dlg.close();
    ASSERT_FALSE(script->messages.empty());
    EXPECT_EQ(script->messages[0].text, QStringLiteral("正在下载，是否取消下载并退出？"));
    WaitForTheEnd();
    // The window cannot close while the job is still running. Once the job has stopped, this pass
    // lets the pending close go through.
    QApplication::processEvents();
    ExpectCancelledAtAPacketBoundary();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DownloadPanelTest, ClosingDuringADownloadAndSayingNoLetsItRun)
{
    // Eight times the speed of the fixture: the 120,000 bytes need about 0.3 s, still long enough
    // to ask the question but short enough to wait for the end.
    SimSession::Set(SimVariable::kLinkKbps, "400");
    dlg.show();
    StartAndWaitForPackets();
    script->answers = {MsgAnswer::No};
    dlg.close();
    WaitForTheEnd();
    EXPECT_TRUE(dlg.isVisible());
    // The line for the complete picture appears once, so the question did not interrupt or restart
    // the transfer.
    EXPECT_EQ(sim.Count(QStringLiteral("picture data: 120000 bytes")), 1);
}

}  // namespace
