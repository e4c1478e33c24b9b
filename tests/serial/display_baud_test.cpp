// SPDX-License-Identifier: MIT
#include "serial/display_baud.h"
#include "serial/line_settings.h"

#include <gtest/gtest.h>

namespace {

// Holds the display's baud rates to one ordered list: each listed text must map to a usable
// terminal speed, and the parser must turn those texts, but not near misses, into numbers.
TEST(DisplayBaud, RatesAreTheFiveTheModuleTakesInOrder)
{
    EXPECT_EQ(DisplayBaudRates(), (QStringList{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                                               QStringLiteral("9600"), QStringLiteral("19200")}));
    for (const QString& rate : DisplayBaudRates())
        EXPECT_NE(BaudToSpeed(rate.toInt()), speed_t(B0)) << rate.toStdString();
}

TEST(DisplayBaud, OnlyTheListedTextsAreRates)
{
    // The text itself must match, not its value: "09600" and "+9600" both mean 9600 yet give
    // nothing, as does 38400, a real speed outside the list.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1200", 1200}, {"2400", 2400}, {"4800", 4800}, {"9600", 9600}, {"19200", 19200},
        {"1800", std::nullopt}, {"38400", std::nullopt}, {"0", std::nullopt}, {" 9600", std::nullopt},
        {"9600 ", std::nullopt}, {"\t9600", std::nullopt}, {"09600", std::nullopt}, {"+9600", std::nullopt},
        {"9600.0", std::nullopt}, {"9 600", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [text, rate] : cases)
        EXPECT_EQ(ParseDisplayBaud(QString::fromLatin1(text)), rate) << '"' << text << '"';
}

}  // namespace
