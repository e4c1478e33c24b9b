// SPDX-License-Identifier: MIT
#pragma once
#include "tests/cli/cli_runner.h"

#include <QString>

// What a program run by RunProgram printed and how it ended.
using ProgramRun = CliRun;

// True when `name` is found in PATH (the validators are optional).
bool HaveProgram(const QString& name);
