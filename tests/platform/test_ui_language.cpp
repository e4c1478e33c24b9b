// SPDX-License-Identifier: MIT
// Which language the programs speak: the desktop's (Chinese for zh*), or the
// one --lang names; and what choosing it installs.
#include "platform/gui/message_box.h"
#include "platform/gui/widget_prompts.h"
#include "platform/ui_translation.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Checks how a locale name or a command-line argument becomes a UI language, and what an installed
// translation does to looked-up texts. Two tables drive the first part: each row goes through the
// function under test, and its name is printed when an expectation fails. The second part builds a
// CUiTranslation on the stack and looks texts up through QCoreApplication. Translators act on the
// whole process, so the object's scope bounds its effect on other tests.
struct LocaleCase {
    const char* name;
    UiLanguage language;
};

const LocaleCase kLocales[] = {
    {"zh_CN", UiLanguage::Chinese}, {"zh_TW.UTF-8", UiLanguage::Chinese}, {"zh-Hans-CN", UiLanguage::Chinese},
    {"zh", UiLanguage::Chinese},    {"en_US", UiLanguage::English},       {"C", UiLanguage::English},
    {"de_DE.UTF-8", UiLanguage::English}, {"", UiLanguage::English},      {"ja_JP", UiLanguage::English},
};

struct OptionCase {
    const char* name;
    QStringList arguments;
    // Index in arguments where reading starts. The count in taken includes the option itself: 2
    // for "--lang zh", 1 for "--lang=en", 0 when the argument is some other option.
    int at;
    int taken;
    std::optional<UiLanguage> language;
    bool problem;
};

// A refused value is still consumed: "--lang fr" takes 2 and reports a problem, while "--list"
// takes 0 and reports none.
const OptionCase kOptions[] = {
    {"Chinese", {"--lang", "zh"}, 0, 2, UiLanguage::Chinese, false},
    {"English", {"--lang", "en"}, 0, 2, UiLanguage::English, false},
    {"WithEquals", {"a.png", "--lang=en"}, 1, 1, UiLanguage::English, false},
    {"NotThisOption", {"--list", "en"}, 0, 0, std::nullopt, false},
    {"NotAPrefix", {"--language=en"}, 0, 0, std::nullopt, false},
    {"UnknownLanguage", {"--lang", "fr"}, 0, 2, std::nullopt, true},
    {"NoValue", {"--lang"}, 0, 1, std::nullopt, true},
    {"EmptyValue", {"--lang="}, 0, 1, std::nullopt, true},
    {"LocaleNameIsNotALanguage", {"--lang", "zh_CN"}, 0, 2, std::nullopt, true},
};

}  // namespace

TEST(UiLanguage, ChineseForZhLocalesEnglishOtherwise)
{
    for (const LocaleCase& c : kLocales)
        EXPECT_EQ(LanguageOfLocaleName(QString::fromLatin1(c.name)), c.language) << c.name;
}

TEST(UiLanguage, TestsRunInChinese)
{
    // The test main asks for it through LANGUAGE, as a desktop would.
    EXPECT_EQ(SystemLanguage(), UiLanguage::Chinese);
}

TEST(UiLanguage, ReadsTheLangOption)
{
    for (const OptionCase& c : kOptions) {
        // Fresh for each row, so a language or problem left by an earlier row cannot satisfy this
        // one.
        LanguageChoice choice;
        EXPECT_EQ(ReadLanguageOption(c.arguments, c.at, choice), c.taken) << c.name;
        EXPECT_EQ(choice.language, c.language) << c.name;
        EXPECT_EQ(!choice.problem.isEmpty(), c.problem) << c.name << ": " << qPrintable(choice.problem);
    }
}

TEST(UiLanguage, ProblemNamesTheValue)
{
    LanguageChoice choice;
    ReadLanguageOption({QStringLiteral("--lang=fr")}, 0, choice);
    EXPECT_EQ(choice.problem, QStringLiteral("--lang takes zh or en, not \"fr\""));
    // The refused value left the language unset, so the fallback comes through.
    EXPECT_EQ(choice.Or(UiLanguage::Chinese), UiLanguage::Chinese);
}

TEST(UiTranslation, EnglishTranslatesOurTextsUntilItGoes)
{
    {
        const CUiTranslation english(UiLanguage::English);
        ASSERT_TRUE(english.Loaded());
        EXPECT_EQ(FileErrorText(QStringLiteral("/x/a.bin"), QStringLiteral("why")),
                  QStringLiteral("Error writing the file /x/a.bin.\nwhy"));
        EXPECT_EQ(QCoreApplication::translate("platform", "是(&Y)"), QStringLiteral("&Yes"));
        // Qt's own texts are English already.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
    // The block's end destroyed the translator, so the lookup gives the Chinese source text again.
    EXPECT_EQ(FileErrorText(QStringLiteral("/x/a.bin"), QStringLiteral("why")), QStringLiteral("写入文件 /x/a.bin 时出错。\nwhy"));
}

TEST(UiTranslation, ChineseKeepsOurTextsAndTranslatesQts)
{
    const CUiTranslation chinese(UiLanguage::Chinese);
    EXPECT_EQ(chinese.Language(), UiLanguage::Chinese);
    EXPECT_EQ(QCoreApplication::translate("platform", "是(&Y)"), QStringLiteral("是(&Y)"));
    // Our own texts need no catalogue in Chinese, so they are checked before this possible skip.
    if (!chinese.Loaded())
        GTEST_SKIP() << "Qt's Chinese translation is not installed (scripts/install-deps installs qt6-translations-l10n)";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}
