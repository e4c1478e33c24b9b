// SPDX-License-Identifier: MIT
// The window on SIGINT, SIGTERM and SIGHUP, with its display control open on
// a pseudo-terminal standing in for the module's serial line.
#include "app/display_control.h"
#include "app/quit_on_stop_signals.h"
#include "tests/app/scripted_window.h"
#include "tests/common/pty_pair.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Whether the line is marked exclusive or locked: a normal user is refused
// the open, root may look at the flag and try the lock.
bool HeldExclusively(const QString& device)
{
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY;
    int flag = 0;
    const bool held = ::ioctl(fd, TIOCGEXCL, &flag) != 0 || flag != 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// The application's event loop, as the program runs it, with `signal`
// raised once it runs; -1000 when nothing ended it within a generous while.
int RunLoopRaising(int signal)
{
    QTimer::singleShot(0, [signal] { ::raise(signal); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1000); });
    guard.start(30000);
    return QCoreApplication::exec();
}

TEST(QuitOnStopSignals, SignalReleasesThePortAndEndsTheLoop)
{
    for (const int signal : kStopSignals) {
        SCOPED_TRACE(signal);
        PtyPair pty;
        ScriptedWindow w;
        ASSERT_TRUE(w.dlg.Display().Open(pty.SlavePath(), 9600));
        ASSERT_TRUE(HeldExclusively(pty.SlavePath()));
        {
            const QuitOnStopSignals quit(w.dlg);
            EXPECT_EQ(RunLoopRaising(signal), 128 + signal);
            EXPECT_FALSE(w.dlg.Display().IsOpen());
            EXPECT_FALSE(HeldExclusively(pty.SlavePath()));
        }
        EXPECT_TRUE(w.prompts->messages.empty());
    }
}

// A download waits for the window's thread: the port is released, and the
// program ends by the signal instead of waiting for the job.
TEST(QuitOnStopSignalsDeathTest, WhileADownloadRunsTheProgramEndsByTheSignal)
{
    PtyPair pty;
    EXPECT_EXIT(
        {
            ScriptedWindow w;
            if (!w.dlg.Display().Open(pty.SlavePath(), 9600))
                std::_Exit(3);
            std::promise<void> never;
            std::shared_future<void> wait = never.get_future().share();
            w.dlg.StartDownloadJob([wait] { wait.wait(); });
            const QuitOnStopSignals quit(w.dlg);
            RunLoopRaising(SIGTERM);
            std::_Exit(4);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_FALSE(HeldExclusively(pty.SlavePath()));
}

}  // namespace
