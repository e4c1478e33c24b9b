// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The baud rates the module's display line is driven at, as the window's
// list shows them, in its order: 1200, 2400, 4800, 9600 and 19200.
const QStringList& DisplayBaudRates();

// The rate that `text` names, when it is one of DisplayBaudRates() exactly
// as listed there (no blanks, signs or leading zeros); nothing otherwise.
std::optional<int> ParseDisplayBaud(const QString& text);
