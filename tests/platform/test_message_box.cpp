// SPDX-License-Identifier: MIT
#include "platform/app_name.h"
#include "platform/gui/message_box.h"
#include "platform/gui/ui_thread_job_host.h"
#include "platform/gui/widget_prompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <QThread>
#include <atomic>
#include <thread>

namespace {

// Answers the next message box with `button` and records its caption and text.
void AnswerNextBox(QMessageBox::StandardButton button, QString* caption, QString* text)
{
    // The timer fires in the event loop that the open box runs, so this must be called before the
    // box is opened. The pointers are copied and must stay valid until the answer is given.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box is up yet, as when a worker thread has still to ask, so it tries again on the
        // next turn of the loop.
        if (!box) {
            AnswerNextBox(button, caption, text);
            return;
        }
        *caption = box->windowTitle();
        *text = box->text();
        // Clicked last, because the click ends the box. The button must be one the box offers,
        // since button() returns null for others.
        box->button(button)->click();
    });
}

}  // namespace

TEST(MessageBox, CaptionIsTheExecutableName)
{
    EXPECT_EQ(ExecutableName(), QStringLiteral("test_platform"));
    QString caption, text;
    AnswerNextBox(QMessageBox::Yes, &caption, &text);
    EXPECT_EQ(ShowMessageBox(nullptr, QStringLiteral("确认删除3张图片?"), MsgButtons::YesNo, MsgIcon::None), MsgAnswer::Yes);
    EXPECT_EQ(caption, QStringLiteral("test_platform"));
    EXPECT_EQ(text, QStringLiteral("确认删除3张图片?"));
}

// A job's message box: the job's thread asks, the box is shown on the
// user-interface thread, and the job waits for the answer.
TEST(UiThreadJobHost, AMessageFromTheWorkerRunsOnTheUiThreadAndWaitsForTheAnswer)
{
    CWidgetPrompts prompts(nullptr);
    QThread* progressThread = nullptr;
    CUiThreadJobHost host([&]() -> IUiPrompts& { return prompts; }, [&](int) { progressThread = QThread::currentThread(); });
    QString caption, text;
    AnswerNextBox(QMessageBox::No, &caption, &text);
    // Starts as the opposite of the No the box is given, so a value left unchanged fails the
    // check.
    MsgAnswer answer = MsgAnswer::Yes;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        host.SetProgress(42);
        answer = host.Message(QStringLiteral("下载成功，是否导出索引文件？"), MsgButtons::YesNo, MsgIcon::None);
        done = true;
    });
    // The box and the progress call run in this thread's event loop, so it must keep turning until
    // the worker is done; a plain join() here would wait forever.
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(text, QStringLiteral("下载成功，是否导出索引文件？"));
    EXPECT_EQ(progressThread, QApplication::instance()->thread());
}
