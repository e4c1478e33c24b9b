// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_prompts.h"

#include <QString>

class CUsbLink;

// Steps that the download jobs take the same way.

// Opens the module; when it is not found or cannot be opened, tells the user
// so with the text every job uses and returns false.
bool OpenModuleOrTell(IJobHost& host, CUsbLink& link);

// After a successful download: asks whether to write the index and, on Yes,
// which file, proposing `initialName`. Empty when the user says No or cancels.
QString AskIndexPath(IJobHost& host, const QString& initialName);
