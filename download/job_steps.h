#pragma once
#include "platform/ui_prompts.h"

class CUsbLink;

// Steps that the three download jobs take the same way.

// Opens the module; when it is not found or cannot be opened, tells the user
// so with the text every job uses and returns false.
bool OpenModuleOrTell(IJobHost& host, CUsbLink& link);

