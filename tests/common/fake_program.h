// SPDX-License-Identifier: MIT
#pragma once
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

// A shell script standing for an outside program: it writes its arguments,
// one per line, to `record` (through a temporary file, so that a reader
// never sees half of it). Made executable.
inline QString WriteFakeProgram(const QString& programPath, const QString& record)
{
    QFile f(programPath);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    const QByteArray out = QFile::encodeName(record);
    f.write("#!/bin/sh\n"
            "out='" + out + "'\n"
            "printf '%s\\n' \"$#\" > \"$out.part\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
            "/bin/mv \"$out.part\" \"$out\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return programPath;
}

// Waits (up to 10 s) for a fake program's record: the argument count line
// followed by the arguments; empty when it never came.
inline QStringList WaitForRecord(const QString& record)
{
    for (int i = 0; i < 1000 && !QFile::exists(record); ++i)
        QThread::msleep(10);
    QFile f(record);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
