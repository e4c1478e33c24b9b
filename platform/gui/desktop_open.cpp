// SPDX-License-Identifier: MIT
#include "platform/gui/desktop_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QStringList PaintProgramCandidates()
{
    return {QStringLiteral("kolourpaint"), QStringLiteral("pinta"), QStringLiteral("mtpaint"),
            QStringLiteral("gimp"), QStringLiteral("krita")};
}

// A blank LUMIQ_PAINT counts as unset. One that names nothing executable is passed over as well,
// so the search goes on with the candidates and the first one found wins.
QString FindPaintProgram()
{
    const QString chosen = qEnvironmentVariable("LUMIQ_PAINT").trimmed();
    if (!chosen.isEmpty()) {
        const QString found = QStandardPaths::findExecutable(chosen);
        if (!found.isEmpty())
            return found;
    }
    for (const QString& name : PaintProgramCandidates()) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

bool StartDetachedWithPath(const QString& program, const QString& path)
{
    // The path travels as one list element, so spaces or quotes in it need no escaping.
    return QProcess::startDetached(program, {QFileInfo(path).absoluteFilePath()});
}

bool OpenInPaintProgram(const QString& path)
{
    const QString program = FindPaintProgram();
    // The default handler steps in only when no program is found. A program that is found but does
    // not start gives false, with no second try.
    if (program.isEmpty())
        return OpenWithDefaultHandler(path);
    return StartDetachedWithPath(program, path);
}

bool OpenInPaintProgramOnly(const QString& path)
{
    const QString program = FindPaintProgram();
    return !program.isEmpty() && StartDetachedWithPath(program, path);
}

bool OpenWithDefaultHandler(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
