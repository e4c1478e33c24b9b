// SPDX-License-Identifier: MIT
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "download/job_texts.h"
#include "download/media_texts.h"
#include "tests/app/window_controls.h"
#include "tests/common/printers.h"
#include "tests/common/scripted_host.h"
#include "tests/common/sim_session.h"
#include "tests/common/wave_bytes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QProgressBar>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>

using namespace wavfix;

namespace {

// Runs the two media download commands from a real window against a simulated module, with the
// dialogs answered from a script. Each test queues its paths and answers first, runs a command,
// then compares the recorded dialogs with what arrived in the module.
class DownloadMediaCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Moves the cache into the session's own directory, so that a test neither reads nor
        // changes the user's cache and can look for wave.bin at a known place.
        m_oldCacheHome = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(sim.Dir().Path("cache")));
        auto prompts = std::make_unique<ScriptedHost>();
        // The window takes ownership of the host, so the plain pointer has to be fetched before
        // the move. It is valid as long as the window keeps this host.
        script = prompts.get();
        dlg.SetPrompts(std::move(prompts));
    }
    void TearDown() override
    {
        // qgetenv() gives a null array for a variable that was not set. Restoring that as an empty
        // value would leave the environment different from before, so it is unset instead.
        if (m_oldCacheHome.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", m_oldCacheHome);
    }
    void RunCommand(const char* id)
    {
        Trigger(dlg, id);
        // The job runs on its own thread, so the window's thread keeps handling events meanwhile.
        // The pass after WaitForJob() picks up what was posted just before the job ended.
        while (dlg.IsJobRunning())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        dlg.WaitForJob();
        QApplication::processEvents();
    }

    // Declared before the window so that it is built first and destroyed last: the window never
    // outlives the simulated module.
    SimSession sim;
    MainWindow dlg;
    ScriptedHost* script = nullptr;

private:
    QByteArray m_oldCacheHome;
};

TEST_F(DownloadMediaCommands, BothCommandsAreEnabled)
{
    EXPECT_TRUE(Act(dlg, Cmd::DownloadFont)->isEnabled());
    EXPECT_TRUE(Act(dlg, Cmd::DownloadSounds)->isEnabled());
}

TEST_F(DownloadMediaCommands, DownloadSoundsFromTheWindow)
{
    script->openPaths.push_back({sim.Dir().Write("a.wav", Canonical(1, 8000, 8, Samples(3000, 5)))});
    // Answers the question about exporting the index, which follows the success message. With No,
    // no save dialog comes up.
    script->answers.push_back(MsgAnswer::No);
    RunCommand(Cmd::DownloadSounds);
    ASSERT_EQ(script->openSpecs.size(), 1u);
    EXPECT_EQ(script->openSpecs[0].filter, QStringLiteral("声音文件(*.wav)|*.wav||"));
    EXPECT_EQ(script->openSpecs[0].title, QStringLiteral("选择声音文件"));
    EXPECT_TRUE(script->openSpecs[0].multiSelect);
    ASSERT_EQ(script->messages.size(), 2u);
    EXPECT_EQ(script->messages[0].text, QStringLiteral("声音下载成功：1 个声音文件，共 3000 字节。"));
    EXPECT_EQ(script->messages[1].text, JobText::AskExportIndex());
    EXPECT_EQ(script->events, QStringList({"open", QStringLiteral("message ") + script->messages[0].text,
                                           QStringLiteral("message ") + JobText::AskExportIndex()}));
    EXPECT_EQ(Progress(dlg)->value(), 100);
    // The module holds the 3000 sample bytes alone; the header of the wave file is not sent.
    EXPECT_EQ(sim.Flash(0x7000000, 3000), Samples(3000, 5));
    // The cached image is longer than the sound: 3000 bytes are filled up to 4096, while the
    // message still counts 3000.
    EXPECT_EQ(TempDir::Read(sim.Dir().Path("cache/lumiq/wave.bin")).size(), 4096);
}

TEST_F(DownloadMediaCommands, DownloadFontFromTheWindow)
{
    sim.Dir().Write("f.bin", Samples(2500, 6));
    // The configuration names f.bin without a directory, so the font has to lie beside the XML
    // file, as it does here.
    script->openPaths.push_back({sim.Dir().Write("fonts.xml", "<fonts><font type=\"1\" file=\"f.bin\"/></fonts>")});
    RunCommand(Cmd::DownloadFont);
    ASSERT_EQ(script->openSpecs.size(), 1u);
    EXPECT_EQ(script->openSpecs[0].filter, QStringLiteral("字库配置文件(*.xml)|*.xml|所有文件(*.*)|*.*||"));
    EXPECT_EQ(script->openSpecs[0].title, QStringLiteral("选择字库配置文件"));
    EXPECT_FALSE(script->openSpecs[0].multiSelect);
    // A single message: unlike sounds, fonts bring no question about an index, so no answer is
    // queued.
    EXPECT_EQ(script->MessageTexts(), QStringList{QStringLiteral("字库下载成功：1 个字库文件，共 2500 字节。")});
    EXPECT_EQ(Progress(dlg)->value(), 100);
    EXPECT_EQ(sim.Flash(0x120000, 2500), Samples(2500, 6));
}

// Cancel in the open dialog: no job, no message, the module and the bar untouched.
TEST_F(DownloadMediaCommands, CancelDoesNothing)
{
    // No paths are queued for the open dialog, which the scripted host treats as Cancel.
    for (const char* command : {Cmd::DownloadFont, Cmd::DownloadSounds}) {
        script->events.clear();
        RunCommand(command);
        EXPECT_EQ(script->events, QStringList({"open"})) << command;
    }
    EXPECT_EQ(Progress(dlg)->value(), 0);
    EXPECT_TRUE(sim.Log().isEmpty());
}

// The dialog comes first, then the job's refusals, before the module is touched.
TEST_F(DownloadMediaCommands, RefusalsFollowTheirDialog)
{
    // The root element is never closed, so the text is not well-formed XML and the job gives up
    // while reading the configuration.
    script->openPaths.push_back({sim.Dir().Write("broken.xml", "<fonts>")});
    RunCommand(Cmd::DownloadFont);
    EXPECT_EQ(script->events, QStringList({"open", QStringLiteral("message ") + JobText::FontConfigOpenFailed()}));

    script->events.clear();
    QStringList many;
    // None of the 129 files exists. That the refusal speaks of their number shows that the count
    // is checked before a file is opened.
    for (int i = 0; i < 129; ++i)
        many << sim.Dir().Path(QStringLiteral("s%1.wav").arg(i));
    script->openPaths.push_back(many);
    RunCommand(Cmd::DownloadSounds);
    EXPECT_EQ(script->events, QStringList({"open", QStringLiteral("message ") + MediaText::TooManySounds()}));
    EXPECT_EQ(Progress(dlg)->value(), 0);
    EXPECT_TRUE(sim.Log().isEmpty());
}

// While a job runs, a download command is ignored: not even its dialog opens.
TEST_F(DownloadMediaCommands, WhileAJobRunsNoDialogOpens)
{
    // Atomic because the test's thread sets it while the job's thread polls it.
    std::atomic<bool> release{false};
    ASSERT_TRUE(dlg.StartDownloadJob([&] {
        while (!release)
            QThread::msleep(1);
    }));
    Trigger(dlg, Cmd::DownloadFont);
    Trigger(dlg, Cmd::DownloadSounds);
    // Must come before WaitForJob(), which would otherwise wait for a job that is itself waiting
    // for this flag.
    release = true;
    dlg.WaitForJob();
    EXPECT_TRUE(script->openSpecs.empty());
    EXPECT_TRUE(sim.Log().isEmpty());
}

}  // namespace
