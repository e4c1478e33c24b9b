// SPDX-License-Identifier: MIT
// The picture display control of the main window, driven against a
// pseudo-terminal standing in for the module's serial line.
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "app/display_control.h"
#include "gallery/image_gallery.h"
#include "serial/line_settings.h"
#include "serial/show_picture_frame.h"
#include "tests/app/window_controls.h"
#include "tests/common/pty_pair.h"
#include "tests/common/scripted_host.h"
#include "tests/common/temp_dir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Expected bytes come from the program's own frame builder, so these tests settle which picture
// numbers go out and in what order, while the layout of a frame is taken as given.
QByteArray Frame(int n)
{
    const ShowPictureFrame f = BuildShowPictureFrame(n);
    return QByteArray(reinterpret_cast<const char*>(f.data()), f.size());
}

// Picture numbers in what arrived, in order; a byte that is not part of a
// frame shows as -100.
std::vector<int> Numbers(const QByteArray& bytes)
{
    std::vector<int> numbers;
    for (qsizetype i = 0; i + 12 <= bytes.size(); i += 12) {
        const QByteArray f = bytes.mid(i, 12);
        // Bytes 6 and 7 hold the number, low byte first: 34 12 reads as 0x1234, and FF FF as 65535
        // rather than -1. Rebuilding the frame from that number and comparing it whole covers the
        // other ten bytes as well.
        const int n = uchar(f[6]) | (uchar(f[7]) << 8);
        numbers.push_back(f == Frame(n) ? n : -100);
    }
    // A tail shorter than 12 bytes adds one -100, so a truncated frame fails a comparison instead
    // of vanishing. The loop does not search for the next frame start: one stray byte puts all
    // that follows it out of step.
    if (bytes.size() % 12)
        numbers.push_back(-100);
    return numbers;
}

// Far above the indexes of the few pictures a test adds, and different from the 0xFFFF of "no
// picture", so the marker cannot be taken for a frame under test.
constexpr int kMarker = 0x1234;

class DisplayControl : public ::testing::Test {
protected:
    DisplayControl()
    {
        auto prompts = std::make_unique<ScriptedHost>();
        // The raw pointer has to be taken before the move, after which the window owns the host
        // and the fixture only looks into it.
        m_prompts = prompts.get();
        m_dlg.SetPrompts(std::move(prompts));
        Combo(m_dlg, Ctl::PortList)->addItem(m_pty.SlavePath());
        // The list may already hold ports of the machine, so the pseudo-terminal is selected as
        // the last entry and not by a fixed index.
        Combo(m_dlg, Ctl::PortList)->setCurrentIndex(Combo(m_dlg, Ctl::PortList)->count() - 1);
    }

    // Each picture gets its own file and shade of red (0, 10, 20 and so on). The file names
    // restart at p0.png with each call, so a second call in one test would write over the first
    // files. The list is filled directly, hence the explicit layout update at the end.
    void AddPictures(int count)
    {
        for (int i = 0; i < count; ++i) {
            QImage img(8, 8, QImage::Format_RGB32);
            img.fill(qRgb(10 * i, 0, 0));
            const QString path = m_dir.Path(QStringLiteral("p%1.png").arg(i));
            ASSERT_TRUE(img.save(path));
            m_dlg.Gallery().List().Add(path);
        }
        m_dlg.Gallery().UpdateLayout();
    }

    void Choose(QComboBox* combo, int index)
    {
        combo->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is raised by hand to imitate one.
        emit combo->activated(index);
    }

    // The same button opens and closes, so a second click undoes the first.
    void ClickOpenClose() { QTest::mouseClick(Button(m_dlg, Cmd::OpenClose), Qt::LeftButton); }

    // What the line carried since the last look, up to a marker frame sent
    // now straight through the port (which must be open).
    std::vector<int> Sent()
    {
        // The marker gives the read a definite end. Without it an empty result could just mean
        // that bytes were still on their way; with it, empty means nothing was sent before the
        // marker.
        SendShowPicture(m_dlg.Display().Port(), kMarker);
        std::vector<int> n = Numbers(m_pty.ReadThrough(Frame(kMarker)));
        if (!n.empty() && n.back() == kMarker)
            n.pop_back();
        else
            ADD_FAILURE() << "marker frame missing";
        return n;
    }

    // Steps the display directly, so no test waits for the 3000 ms timer.
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            m_dlg.Display().Tick();
    }

    // Tries points on a 10-pixel grid from (5, 5) and clicks the first one the gallery maps to the
    // wanted position; -1 finds empty space. The tests that use it show the window first, so that
    // the viewport has its real size.
    void PressAt(int position)
    {
        QWidget* vp = m_dlg.Gallery().viewport();
        QPoint at(-1, -1);
        for (int y = 5; y < vp->height() && at.x() < 0; y += 10)
            for (int x = 5; x < vp->width() && at.x() < 0; x += 10)
                if (m_dlg.Gallery().HitTest(QPoint(x, y), true) == position)
                    at = QPoint(x, y);
        ASSERT_GE(at.x(), 0) << "no point shows picture " << position;
        QTest::mouseClick(vp, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    // Port, timer and caption must agree. The caption names what the next click does, so an open
    // port shows the word for "close".
    bool IsOpenInWindow()
    {
        return m_dlg.Display().Port().IsOpen() && m_dlg.Display().Timer().isActive()
            && Button(m_dlg, Cmd::OpenClose)->text() == QStringLiteral("关闭");
    }
    bool IsClosedInWindow()
    {
        return !m_dlg.Display().Port().IsOpen() && !m_dlg.Display().Timer().isActive()
            && Button(m_dlg, Cmd::OpenClose)->text() == QStringLiteral("打开");
    }

    // Compares with everything shown since the window was built, as the log is not cleared: a test
    // expecting a second failure has to list the first one again.
    void ExpectStopMessages(const QStringList& texts)
    {
        QStringList shown;
        for (const auto& m : m_prompts->messages) {
            shown << m.text;
            EXPECT_EQ(m.icon, MsgIcon::Stop);
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
        }
        EXPECT_EQ(shown, texts);
    }
    QString WriteFailedText(const QString& reason) const
    {
        return QStringLiteral("向串口 %1 发送图片显示命令失败：%2").arg(m_pty.SlavePath(), reason);
    }

    TempDir m_dir;
    // Members are destroyed in reverse order, so the window goes first, while the pseudo-terminal
    // and the picture files still exist.
    PtyPair m_pty;
    MainWindow m_dlg;
    ScriptedHost* m_prompts = nullptr;
};

TEST_F(DisplayControl, OpenAt19200Sets8N1RawStartsTheTimerAndSendsNothingYet)
{
    Choose(Combo(m_dlg, Ctl::BaudList), 4);  // "19200"
    ASSERT_TRUE(Button(m_dlg, Cmd::OpenClose)->isEnabled());
    ClickOpenClose();
    ASSERT_TRUE(IsOpenInWindow());
    EXPECT_EQ(m_dlg.Display().Timer().interval(), 3000);
    // Read back from the terminal, so the checks see what the driver accepted and not what the
    // port object was asked for.
    const termios t = m_pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    // No parity bit and no second stop bit, which together with CS8 makes 8N1, and no hardware
    // handshake.
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    // With output processing on, the terminal could turn a 0A byte inside a frame into 0D 0A.
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_prompts->messages.empty());
}

TEST_F(DisplayControl, CloseStopsTheTimerAndTheFrames)
{
    AddPictures(2);
    ClickOpenClose();
    ClickOpenClose();
    EXPECT_TRUE(IsClosedInWindow());
    // Tick is called although the timer has stopped, so this checks that a tick itself does
    // nothing on a closed port. Sent() is no use here, since its marker needs an open port.
    Ticks(2);
    // The line is hung up: nothing was written before it.
    EXPECT_TRUE(m_pty.Read(1).isEmpty());
    EXPECT_EQ(m_dlg.Gallery().List().Current(), -1);
}

TEST_F(DisplayControl, TheTimerDrivesTheTicks)
{
    AddPictures(2);
    ClickOpenClose();
    // timeout is a private signal of QTimer, so it is raised through the meta-object. This covers
    // the connection from timer to tick, which Ticks() bypasses.
    QMetaObject::invokeMethod(&m_dlg.Display().Timer(), "timeout");
    EXPECT_EQ(Sent(), (std::vector<int>{0}));
}

TEST_F(DisplayControl, SequentialWrapsAndMovesTheCurrentPicture)
{
    AddPictures(3);
    ClickOpenClose();
    std::vector<int> current;
    for (int i = 0; i < 5; ++i) {
        Ticks(1);
        current.push_back(m_dlg.Gallery().List().Current());
    }
    // The current picture starts at -1, so the first tick gives 0; after 2 the next index, 3,
    // wraps to 0.
    EXPECT_EQ(Sent(), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(current, (std::vector<int>{0, 1, 2, 0, 1}));

    // Moving the current picture by hand shows that the next tick goes on from the list's position
    // and not from a counter of its own: 2 + 1 wraps to 0.
    m_dlg.Gallery().List().SetCurrent(2);
    Ticks(1);
    EXPECT_EQ(Sent(), (std::vector<int>{0}));

    // Past the end (the list shrank under the current picture): on from there.
    m_dlg.Gallery().List().SetCurrent(4);
    // 4 + 1 = 5, and 5 modulo 3 pictures is 2.
    Ticks(1);
    EXPECT_EQ(Sent(), (std::vector<int>{2}));
    EXPECT_EQ(m_dlg.Gallery().List().Current(), 2);
}

TEST_F(DisplayControl, RandomStaysInRangeAndBecomesCurrent)
{
    AddPictures(3);
    Choose(Combo(m_dlg, Ctl::ModeList), 1);
    ClickOpenClose();
    for (int i = 0; i < 30; ++i) {
        Ticks(1);
        // Read after every tick, so that each tick is matched with exactly one frame; the size
        // check also guards sent[0].
        const std::vector<int> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_GE(sent[0], 0);
        EXPECT_LT(sent[0], 3);
        EXPECT_EQ(m_dlg.Gallery().List().Current(), sent[0]);
    }
}

TEST_F(DisplayControl, EmptyListSendsNothingAndChangesNothing)
{
    ClickOpenClose();
    Ticks(3);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(m_dlg.Gallery().List().Current(), -1);
}

TEST_F(DisplayControl, OnClickSendsTheClickedPictureOnly)
{
    m_dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));
    AddPictures(6);
    Choose(Combo(m_dlg, Ctl::ModeList), 2);
    ClickOpenClose();
    // In this mode ticks send nothing; the single 5 expected after the click would otherwise
    // follow other frames.
    Ticks(2);
    PressAt(5);
    EXPECT_EQ(Sent(), (std::vector<int>{5}));
    // Same picture again: no change, no frame.
    PressAt(5);
    EXPECT_TRUE(Sent().empty());
    // Empty space: the position -1 goes out as FF FF.
    PressAt(-1);
    EXPECT_EQ(Sent(), (std::vector<int>{0xFFFF}));
    EXPECT_EQ(m_dlg.Gallery().List().Current(), -1);
}

TEST_F(DisplayControl, ClicksWithThePortClosedSendNothing)
{
    m_dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dlg));
    AddPictures(3);
    Choose(Combo(m_dlg, Ctl::ModeList), 2);
    PressAt(1);
    // The click still selects the picture; only the sending depends on the port.
    EXPECT_EQ(m_dlg.Gallery().List().Current(), 1);
    EXPECT_TRUE(m_pty.Read(1).isEmpty());
}

TEST_F(DisplayControl, ClicksAreIgnoredInTheTimedModes)
{
    AddPictures(3);
    ClickOpenClose();
    // Called directly, as a click in the gallery would need a shown window. The mode is left at
    // its initial sequential setting.
    m_dlg.Display().OnSelectionChanged(2);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DisplayControl, SettingChangeWhileOpenReopensWithTheNewValues)
{
    AddPictures(3);
    ClickOpenClose();
    Choose(Combo(m_dlg, Ctl::BaudList), 0);  // "1200"
    ASSERT_TRUE(IsOpenInWindow());
    termios t = m_pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B1200));
    // A new mode takes effect at once.
    Choose(Combo(m_dlg, Ctl::ModeList), 2);
    ASSERT_TRUE(IsOpenInWindow());
    // In the former mode these two ticks would have sent pictures 0 and 1.
    Ticks(2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_prompts->messages.empty());
}

TEST_F(DisplayControl, SettingChangeWhileClosedWaitsForTheNextOpen)
{
    Choose(Combo(m_dlg, Ctl::BaudList), 1);  // "2400"
    EXPECT_TRUE(IsClosedInWindow());
    ClickOpenClose();
    ASSERT_TRUE(IsOpenInWindow());
    const termios t = m_pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B2400));
}

TEST_F(DisplayControl, FailedReopenShowsThePortClosed)
{
    ClickOpenClose();
    ASSERT_TRUE(IsOpenInWindow());
    Combo(m_dlg, Ctl::PortList)->addItem(QStringLiteral("/dev/lumiq-no-such-port"));
    Choose(Combo(m_dlg, Ctl::PortList), Combo(m_dlg, Ctl::PortList)->count() - 1);
    // The port that worked before is not kept or taken up again when the new one cannot be opened.
    EXPECT_TRUE(IsClosedInWindow());
    ExpectStopMessages({QStringLiteral("无法打开串口 /dev/lumiq-no-such-port：找不到指定的文件或设备。")});
}

// A broken line is told once; the port stays open and the timer runs, so
// that the window goes on as soon as the line works again.
TEST_F(DisplayControl, BrokenLineIsReportedOnceAndThePortStaysOpen)
{
    AddPictures(3);
    ClickOpenClose();
    // With the master side gone, writes to the line fail with an input/output error at once,
    // unlike the stalled line of the next test.
    m_pty.CloseMaster();
    Ticks(1);
    EXPECT_TRUE(IsOpenInWindow());
    EXPECT_EQ(m_dlg.Gallery().List().Current(), -1);  // the frame failed, so nothing moved
    Ticks(3);
    EXPECT_TRUE(IsOpenInWindow());
    ExpectStopMessages({WriteFailedText(QStringLiteral("输入/输出错误，设备可能已断开。"))});
}

// A stalled adapter: each write gives up after the port's timeout. The
// failure is told again only after a write got through in between.
TEST_F(DisplayControl, StalledLineTimesOutAndIsReportedAgainOnlyAfterASuccess)
{
    AddPictures(3);
    ClickOpenClose();
    // Shortened so that each failing tick costs 50 ms.
    m_dlg.Display().Port().SetWriteTimeout(std::chrono::milliseconds(50));
    // A full buffer that nobody reads is what makes the next write wait; zero bytes filled would
    // mean the line was never stalled.
    ASSERT_GT(m_pty.FillLine(), 0);
    Ticks(2);
    const QString timedOut = WriteFailedText(QStringLiteral("操作超时，设备在规定时间内没有接收数据。"));
    ExpectStopMessages({timedOut});
    EXPECT_TRUE(IsOpenInWindow());
    EXPECT_EQ(m_dlg.Gallery().List().Current(), -1);

    // Takes the filler off the line, so the write gets through and Sent() finds only frames.
    // Picture 0 goes out because the failed ticks left the current picture at -1.
    m_pty.Drain();
    Ticks(1);
    EXPECT_EQ(Sent(), (std::vector<int>{0}));
    EXPECT_EQ(m_dlg.Gallery().List().Current(), 0);

    ASSERT_GT(m_pty.FillLine(), 0);
    Ticks(2);
    // Four failed ticks in all, but two messages: one for each run of failures, with the
    // successful write between them.
    ExpectStopMessages({timedOut, timedOut});
    EXPECT_TRUE(IsOpenInWindow());
}

TEST_F(DisplayControl, PortInUseIsReportedAndStaysClosed)
{
    // Holds the device until the test ends, so the window's own attempt finds it taken.
    CSerialPort other;
    OpenDisplayLine(other, m_pty.SlavePath(), 9600);
    ClickOpenClose();
    EXPECT_TRUE(IsClosedInWindow());
    ExpectStopMessages({QStringLiteral("无法打开串口 %1：设备正被其他程序使用。").arg(m_pty.SlavePath())});
}

TEST_F(DisplayControl, NoPortChosenFailsWithTheReason)
{
    Combo(m_dlg, Ctl::PortList)->clear();
    ClickOpenClose();
    EXPECT_TRUE(IsClosedInWindow());
    // With no port chosen, the message leaves out the name.
    ExpectStopMessages({QStringLiteral("无法打开串口：找不到指定的文件或设备。")});
}

TEST_F(DisplayControl, ClosingTheWindowFreesThePort)
{
    {
        // A window of its own, since the fixture's lives until the test is over. The inner scope
        // destroys it, and the second open would throw if the port were still held.
        MainWindow dlg;
        Combo(dlg, Ctl::PortList)->addItem(m_pty.SlavePath());
        Combo(dlg, Ctl::PortList)->setCurrentIndex(Combo(dlg, Ctl::PortList)->count() - 1);
        Trigger(dlg, Cmd::OpenClose);
        ASSERT_TRUE(dlg.Display().Port().IsOpen());
    }
    CSerialPort again;
    EXPECT_NO_THROW(OpenDisplayLine(again, m_pty.SlavePath(), 9600));
}

}  // namespace
