// SPDX-License-Identifier: MIT
#include "serial/display_baud.h"

// Keeps the rates as text in one static list, which the parser searches for a whole-string match
// before it converts.
const QStringList& DisplayBaudRates()
{
    static const QStringList rates{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                                   QStringLiteral("9600"), QStringLiteral("19200")};
    return rates;
}

std::optional<int> ParseDisplayBaud(const QString& text)
{
    if (!DisplayBaudRates().contains(text))
        return std::nullopt;
    // Listed texts are plain digits, so this conversion cannot fail.
    return text.toInt();
}
