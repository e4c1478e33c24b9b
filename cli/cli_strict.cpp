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

namespace {

// The pictures of `paths` that do not decode, in list order. Each is decoded
// once here: only --strict asks for it, before an export writes anything.
QStringList UnreadablePictures(const QStringList& paths)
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

}  // namespace

void CliWarnUnreadable(const QStringList& unreadable, int count, const QString& warning, const QString& noun,
                       bool quiet)
{
    if (quiet)
        return;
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

int CliRefuseUnreadablePictures(const QStringList& paths, bool quiet)
{
    const QStringList unreadable = UnreadablePictures(paths);
    if (unreadable.isEmpty())
        return 0;
    const int count = static_cast<int>(paths.size());
    CliWarnUnreadable(unreadable, count, QStringLiteral("cannot read %1"), QStringLiteral("pictures"), quiet);
    return CliStrictFailure(unreadable.size(), count, QStringLiteral("pictures"), QStringLiteral("written"));
}
