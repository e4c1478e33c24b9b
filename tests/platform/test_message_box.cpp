#include "platform/app_name.h"
#include "platform/gui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Answers the next message box with `button` and records its caption and text.
void AnswerNextBox(QMessageBox::StandardButton button, QString* caption, QString* text)
{
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            AnswerNextBox(button, caption, text);
            return;
        }
        *caption = box->windowTitle();
        *text = box->text();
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

TEST(MessageBox, FromAWorkerThreadRunsOnTheUiThreadAndWaitsForTheAnswer)
{
    QString caption, text;
    AnswerNextBox(QMessageBox::No, &caption, &text);
    MsgAnswer answer = MsgAnswer::Yes;
    bool done = false;
    std::thread worker([&] {
        answer = ShowMessageBox(nullptr, QStringLiteral("下载成功，是否导出索引文件？"), MsgButtons::YesNo, MsgIcon::None);
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(text, QStringLiteral("下载成功，是否导出索引文件？"));
}
