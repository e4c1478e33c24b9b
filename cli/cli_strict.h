// SPDX-License-Identifier: MIT
#pragma once
#include "cli/cli_command.h"

#include <QString>
#include <QStringList>

// --strict: an input that cannot be read (a picture that does not decode, a
// sound that is not PCM WAV) makes the command fail before it writes or
// sends anything, instead of a warning and a 0 x 0 picture or a left-out sound.
CliOption CliStrictOption();
inline bool IsCliStrictOption(const QString& option) { return option == QLatin1String("strict"); }


// Warns on stderr once per input with `warning` ("cannot read %1; exported
// as 0 x 0"), and once more when none of the `count` `noun` ("pictures") can
// be read at all; nothing when `quiet` (--quiet).
void CliWarnUnreadable(const QStringList& unreadable, int count, const QString& warning, const QString& noun,
                       bool quiet);
// --strict before a picture command writes anything: 0 when every one of
// `paths` decodes; otherwise each unreadable one is warned of (unless
// `quiet`) and the exit code of the failure is returned.
int CliRefuseUnreadablePictures(const QStringList& paths, bool quiet);
// The failure of --strict: how many cannot be read, and that nothing was
// `done` ("written", "sent").
int CliStrictFailure(qsizetype unreadable, int count, const QString& noun, const QString& done);
