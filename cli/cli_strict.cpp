// SPDX-License-Identifier: MIT
#include "cli/cli_strict.h"

#include "convert/ordered_pictures.h"

#include <cstdio>

CliOption CliStrictOption()
{
    return {{QStringLiteral("strict")},
            QString(),
            QStringLiteral("fails (exit code 1) before anything is written or sent when an input cannot be read")};
}

QStringList CliUnreadablePictures(const QStringList& paths)
{
    QStringList unreadable;
    // Four bytes a pixel: the decoded picture, nothing made of it.
    OrderedPictures pictures(paths, PicturePreparer(), 4);
    PreparedPicture picture;
    while (pictures.Next(picture))
        if (picture.size.isEmpty())
            unreadable << picture.path;
    return unreadable;
}

void CliWarnUnreadable(const QStringList& unreadable, int count, const QString& warning, const QString& noun)
{
    for (const QString& path : unreadable)
        std::fprintf(stderr, "lumiq-cli: warning: %s\n", warning.arg(path).toLocal8Bit().constData());
    if (count > 0 && unreadable.size() == count)
        std::fprintf(stderr, "lumiq-cli: warning: none of the %d %s can be read\n", count,
                     noun.toLocal8Bit().constData());
}

int CliStrictFailure(qsizetype unreadable, int count, const QString& noun, const QString& done)
{
    return CliFail(QStringLiteral("%1 of the %2 %3 cannot be read (--strict); nothing was %4")
                       .arg(unreadable)
                       .arg(count)
                       .arg(noun, done));
}
