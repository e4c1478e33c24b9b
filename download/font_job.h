// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QString>

// The font download: the module gets the table of the fonts that a font
// configuration file lists and then the font files back to back.

// What the font download works on, chosen before it starts (the window's
// open dialog, FontConfigDialog; lumiq-cli's argument).
struct FontJobInput {
    QString configPath;
};

enum class FontJobOutcome {
    NotLoaded,      // the configuration file could not be read as XML
    NoFonts,        // it has no font element; nothing sent
    Refused,        // more fonts than the table holds, or more data than the font area; nothing sent
    NoModule,       // the module was not found or could not be opened
    Failed,         // an exchange failed or a font file changed
    Downloaded,
    Cancelled,      // the host asked to stop; nothing more was sent
};

// Runs on the job's thread; everything it shows goes through `host`.
FontJobOutcome DownloadFontProc(IJobHost& host, const FontJobInput& input);
