// SPDX-License-Identifier: MIT
#include "tests/package/program_run.h"

#include <QStandardPaths>

// Looks the program up in PATH; no match gives an empty path.
bool HaveProgram(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }
