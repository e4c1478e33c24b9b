// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

// The caption of every message box: the executable's file name without its
// extension, as the user started it ("lumiq", "lumiq-cli").
QString ExecutableName();
