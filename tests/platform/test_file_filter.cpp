// SPDX-License-Identifier: MIT
#include "platform/file_filter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// Checks how a filter string of labels and patterns separated by bars is parsed, turned into Qt
// name filters and matched against file names, and how a default extension is reduced to its
// suffix. ParseFilterSpec feeds QtNameFilters, so the matching tests run both in a row.
TEST(FileFilter, ParsesEntriesAndDropsTheStrayParenthesis)
{
    // The pattern field is "*.xml;)": split at the semicolon it leaves a lone ")", which must not
    // become a second pattern.
    const auto entries = ParseFilterSpec(QStringLiteral("索引文件(*.xml)|*.xml;)||"));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].label, QStringLiteral("索引文件(*.xml)"));
    EXPECT_EQ(entries[0].patterns, QStringList{QStringLiteral("*.xml")});

    const auto two = ParseFilterSpec(QStringLiteral("字库配置文件(*.xml)|*.xml|所有文件(*.*)|*.*||"));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].patterns, QStringList{QStringLiteral("*.*")});
}

// The dialog's filters, matched as a case-sensitive file system matches them.
TEST(FileFilter, MatchesExtensionsInAnyCase)
{
    const QString filter = QtNameFilters(ParseFilterSpec(
        QStringLiteral("图像文件(*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png||")))[0];
    // Takes the patterns back out of the filter: from "声音文件(*.wav) (*.[wW][aA][vV])" the part
    // after the last "(" is "*.[wW][aA][vV])", and chopped(1) drops the closing parenthesis.
    const QStringList patterns = filter.section(u'(', -1).chopped(1).split(u' ');
    const auto matches = [&](const QString& name) {
        // The expression is built without a case-insensitive option, so "a.BMP" matches only if
        // the pattern itself allows both cases. It is anchored at both ends, which keeps
        // "x.jpg.bak" out.
        for (const QString& pattern : patterns)
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern)).match(name).hasMatch())
                return true;
        return false;
    };
    struct Case {
        const char* name;
        bool matches;
    } cases[] = {{"a.BMP", true}, {"PHOTO.JPG", true}, {"c.Jpeg", true}, {"d.png", true},
                 {"b.txt", false}, {"x.jpg.bak", false}, {"x.tif", false}, {"gif", false}};
    for (const Case& c : cases)
        EXPECT_EQ(matches(QString::fromUtf8(c.name)), c.matches) << c.name;
}

TEST(FileFilter, QtFiltersMatchAnyCaseOnACaseSensitiveDisk)
{
    const auto filters = QtNameFilters(ParseFilterSpec(QStringLiteral("声音文件(*.wav)|*.wav||")));
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters[0], QStringLiteral("声音文件(*.wav) (*.[wW][aA][vV])"));
}

// The save dialog adds it when the chosen name has none.
TEST(FileFilter, DefaultExtensionIsTheBareSuffix)
{
    EXPECT_EQ(DefaultSuffix(QStringLiteral("*.xml")), QStringLiteral("xml"));
    EXPECT_EQ(DefaultSuffix(QStringLiteral(".h")), QStringLiteral("h"));
    EXPECT_EQ(DefaultSuffix(QStringLiteral("bin")), QStringLiteral("bin"));
}
