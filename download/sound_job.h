// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QString>
#include <QStringList>

// The sound download: the samples of the chosen WAV files are packed into
// the sound image (each sound on a 2048-byte boundary), the module gets the
// sound table and then the image, and after a success the user may save the
// waves index file.

// What the sound download works on, chosen before it starts (the window's
// open dialog, SoundFilesDialog; lumiq-cli's arguments).
struct SoundJobInput {
    QStringList paths;  // the WAV files, in the order chosen
    // Where the sound image is written; empty for DefaultSoundImagePath().
    QString imagePath;
};

// The user's cache folder ($XDG_CACHE_HOME, normally ~/.cache) + "lumiq/wave.bin":
// the image is made anew by every download, nothing to keep.
QString DefaultSoundImagePath();

enum class SoundJobOutcome {
    Refused,          // more files than the table holds, or the host would not go on
                      // past files that are not PCM WAV; nothing sent
    NoModule,         // the module was not found or could not be opened
    Failed,           // the sound image or an exchange failed
    Downloaded,       // success (and the index, if asked for, was written)
    IndexNotWritten,  // success, but the chosen index file could not be written
    Cancelled,        // the host asked to stop; nothing more was sent
};

// Runs on the job's thread; everything it shows goes through `host`.
SoundJobOutcome DownloadSoundsProc(IJobHost& host, const SoundJobInput& input);
