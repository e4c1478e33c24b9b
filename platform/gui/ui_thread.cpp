/*
 * Lets another thread run a function on the application object's thread and wait until it has
 * finished.
 */
#include "platform/gui/ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

void RunOnUiThread(const std::function<void()>& fn)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}
