// SPDX-License-Identifier: MIT
#include "convert/picture_list_file.h"

#include "convert/atomic_file.h"

#include <QFile>
#include <QFileInfo>

bool ReadPictureListFile(const QString& listPath, QStringList& out, QString& error)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A read that fails halfway would otherwise pass for a shorter list.
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            out << QFileInfo(QString::fromUtf8(line)).absoluteFilePath();
    }
    return true;
}

int FirstUnlistablePath(const QStringList& paths)
{
    for (int i = 0; i < paths.size(); ++i)
        if (paths.at(i).contains(u'\n') || paths.at(i).endsWith(u'\r') || paths.at(i).isEmpty())
            return i;
    return -1;
}

QString WritePictureListFile(const QString& listPath, const QStringList& paths)
{
    QByteArray bytes;
    for (const QString& path : paths) {
        bytes += path.toUtf8();
        bytes += '\n';
    }
    CAtomicFile file;
    if (!file.Open(listPath) || !file.Write(bytes.constData(), bytes.size()) || !file.Commit())
        return file.Error();
    return {};
}
