#pragma once
#include "platform/ui_prompts.h"

// The font download: the user picks a font configuration file, the module
// gets the font table and then the font files back to back.
// Runs on the job's thread; everything it shows goes through `host`.
void DownloadFontProc(IJobHost& host);
