// SPDX-License-Identifier: MIT
#include "convert/file_path.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <memory>

QString FileNameForQt(const QString& path)
{
    return path.startsWith(u':') ? QStringLiteral("./") + path : path;
}

QString FileSystemFullPath(const QString& path)
{
    const QString full = path.startsWith(u'/') ? path : QDir::currentPath() + u'/' + path;
    if (!full.split(u'/').contains(QLatin1String("..")))
        return QDir::cleanPath(full);
    // The folder part through the kernel's own resolution; the last name as
    // given, unless it is itself "." or "..".
    const qsizetype slash = full.lastIndexOf(u'/');
    QString folder = full.left(slash);
    QString name = full.mid(slash + 1);
    if (name == QLatin1String("..") || name == QLatin1String(".") || name.isEmpty()) {
        folder = full;
        name.clear();
    }
    const std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(QFile::encodeName(folder.isEmpty() ? QStringLiteral("/") : folder).constData(), nullptr), &std::free);
    // A folder that does not exist has no links to follow.
    if (!real)
        return QDir::cleanPath(full);
    const QString resolved = QFile::decodeName(real.get());
    if (name.isEmpty())
        return resolved;
    return resolved == QLatin1String("/") ? resolved + name : resolved + u'/' + name;
}
