#pragma once
#include "platform/ui_prompts.h"

// The font download: the user picks a font configuration file, the module
// gets the font table and then the font files back to back.
enum class FontJobOutcome {
    Cancelled,      // no configuration file chosen
    NotLoaded,      // the configuration file could not be read as XML
    NoFonts,        // it has no font element; nothing sent
    Refused,        // more fonts than the table holds; nothing sent
    NoModule,       // the module was not found or could not be opened
    Failed,         // an exchange failed or a font file changed
    Downloaded,
};

// Runs on the job's thread; everything it shows goes through `host`.
FontJobOutcome DownloadFontProc(IJobHost& host);
