#include "platform/file_filter.h"

#include <gtest/gtest.h>

TEST(FileFilter, ParsesEntriesAndDropsTheStrayParenthesis)
{
    const auto entries = ParseFilterSpec(QStringLiteral("索引文件(*.xml)|*.xml;)||"));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].label, QStringLiteral("索引文件(*.xml)"));
    EXPECT_EQ(entries[0].patterns, QStringList{QStringLiteral("*.xml")});

    const auto two = ParseFilterSpec(QStringLiteral("字库配置文件(*.xml)|*.xml|所有文件(*.*)|*.*||"));
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].patterns, QStringList{QStringLiteral("*.*")});
}

TEST(FileFilter, MatchesExtensionsInAnyCase)
{
    const QStringList pictures = ParseFilterSpec(
        QStringLiteral("图像文件(*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png||"))[0].patterns;
    struct Case {
        const char* name;
        bool matches;
    } cases[] = {{"a.BMP", true}, {"PHOTO.JPG", true}, {"c.Jpeg", true}, {"d.png", true},
                 {"b.txt", false}, {"x.jpg.bak", false}, {"x.tif", false}, {"gif", false}};
    for (const Case& c : cases)
        EXPECT_EQ(MatchesAnyPattern(QString::fromUtf8(c.name), pictures), c.matches) << c.name;
}

TEST(FileFilter, QtFiltersMatchAnyCaseOnACaseSensitiveDisk)
{
    const auto filters = QtNameFilters(ParseFilterSpec(QStringLiteral("声音文件(*.wav)|*.wav||")));
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters[0], QStringLiteral("声音文件(*.wav) (*.[wW][aA][vV])"));
}

TEST(FileFilter, DefaultExtensionIsAddedOnlyWhenTheNameHasNone)
{
    EXPECT_EQ(ApplyDefaultExtension(QStringLiteral("/t/out"), QStringLiteral("*.xml")), QStringLiteral("/t/out.xml"));
    EXPECT_EQ(ApplyDefaultExtension(QStringLiteral("/t/out.h"), QStringLiteral("*.xml")), QStringLiteral("/t/out.h"));
    EXPECT_EQ(ApplyDefaultExtension(QStringLiteral("/t.d/out"), QStringLiteral("bin")), QStringLiteral("/t.d/out.bin"));
}
