// SPDX-License-Identifier: MIT
#include "platform/app_name.h"

#include <QCoreApplication>
#include <QFileInfo>

// Asks Qt for the path when an application object exists, falls back to /proc/self/exe, and strips
// the last extension.
QString ExecutableName()
{
    QString path;
    if (QCoreApplication::instance())
        path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(path).completeBaseName();
}
