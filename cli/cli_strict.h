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

// The pictures of `paths` that do not decode, in list order. Each is decoded
// once here: only --strict asks for it, before an export writes anything.
QStringList CliUnreadablePictures(const QStringList& paths);

// Warns on stderr once per input with `warning` ("cannot read %1; exported
// as 0 x 0"), and once more when none of the `count` `noun` ("pictures") can
// be read at all.
void CliWarnUnreadable(const QStringList& unreadable, int count, const QString& warning, const QString& noun);
// The failure of --strict: how many cannot be read, and that nothing was
// `done` ("written", "sent").
int CliStrictFailure(qsizetype unreadable, int count, const QString& noun, const QString& done);
