// SPDX-License-Identifier: MIT
#include "platform/gui/ui_thread_job_host.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

// Runs `fn` on the user-interface thread and returns when it has run.
void RunOnUiThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the thread's own queue would deadlock, so on that thread `fn` runs
    // directly. It also does when there is no application object.
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    // Capturing `fn` by reference holds because the caller is blocked until the call is done; the
    // same goes for the locals captured by the methods below.
    QMetaObject::invokeMethod(app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

}  // namespace

CUiThreadJobHost::CUiThreadJobHost(std::function<IUiPrompts&()> prompts, std::function<void(int)> setProgress)
    : m_prompts(std::move(prompts)), m_setProgress(std::move(setProgress))
{
}

void CUiThreadJobHost::SetProgress(int position)
{
    RunOnUiThread([&] { m_setProgress(position); });
}

MsgAnswer CUiThreadJobHost::Message(const QString& text, MsgButtons buttons, MsgIcon icon)
{
    MsgAnswer answer = MsgAnswer::Ok;
    // m_prompts() is called inside the function too, so the prompts are looked up on the
    // user-interface thread.
    RunOnUiThread([&] { answer = m_prompts().Message(text, buttons, icon); });
    return answer;
}

QString CUiThreadJobHost::SaveFile(const FileDialogSpec& spec)
{
    QString path;
    RunOnUiThread([&] { path = m_prompts().SaveFile(spec); });
    return path;
}

void CUiThreadJobHost::FileError(const QString& path, const QString& detail)
{
    RunOnUiThread([&] { m_prompts().FileError(path, detail); });
}
