// SPDX-License-Identifier: MIT
#pragma once
#include <QStringList>

// The user's arguments: argv without the program name, decoded as Qt
// decodes them. Both programs read them with their own parsers and hand Qt
// the program name only.
QStringList UserArguments(int argc, char** argv);
