// SPDX-License-Identifier: MIT
// The window's 语言 / Language menu: the choice is kept in the settings file
// and used from the next start on, where --lang still beats it.
#include "app/app_settings.h"
#include "app/startup_arguments.h"
#include "tests/app/scripted_window.h"
#include "tests/app/settings_fixture.h"
#include "tests/app/window_controls.h"

#include <gtest/gtest.h>

namespace {

// Checks how the chosen language travels from the menu into the settings file and from there to
// the next start. The window tests trigger the menu actions, then read this key both raw and
// through AppSettings::LanguageIn, and build a second window on the same settings. The last test
// needs no window: it writes the key directly and passes the parsed arguments and the kept value
// to StartLanguage.
const QString kKey = QStringLiteral("window/language");

// Collects every ticked entry instead of stopping at the first, so comparing with a list of one
// also proves that the other two are not ticked.
QStringList Checked(const MainWindow& window)
{
    QStringList checked;
    for (const char* id : {Cmd::LanguageSystem, Cmd::LanguageChinese, Cmd::LanguageEnglish})
        if (Act(window, id)->isChecked())
            checked << QLatin1String(id);
    return checked;
}

}  // namespace

class WindowLanguage : public SettingsFixture {};

TEST_F(WindowLanguage, NeverChosenFollowsTheDesktop)
{
    const ScriptedWindow w(Store());
    EXPECT_EQ(Checked(w.dlg), QStringList{QLatin1String(Cmd::LanguageSystem)});
    // Nothing kept and no settings object at all give the same answer, so a null pointer is a
    // valid argument here.
    EXPECT_EQ(AppSettings::LanguageIn(Store().get()), std::nullopt);
    EXPECT_EQ(AppSettings::LanguageIn(nullptr), std::nullopt);
}

TEST_F(WindowLanguage, IsKeptForTheNextStartAndSaysSoOnce)
{
    {
        // The inner block destroys the first window before the settings are read back and the next
        // window is built, as between two starts.
        ScriptedWindow w(Store());
        Act(w.dlg, Cmd::LanguageEnglish)->trigger();
        EXPECT_EQ(w.prompts->MessageTexts(), QStringList{QStringLiteral("新的语言在下次启动 Lumiq 时生效。")});
        // Chosen again: nothing changes, nothing to tell.
        Act(w.dlg, Cmd::LanguageEnglish)->trigger();
        EXPECT_EQ(w.prompts->messages.size(), 1u);
        // This window's texts stay as they were.
        EXPECT_EQ(Act(w.dlg, Cmd::ImportPictures)->text(), QStringLiteral("导入图片(&I)"));
    }
    EXPECT_EQ(Store()->value(kKey).toString(), QStringLiteral("en"));
    EXPECT_EQ(AppSettings::LanguageIn(Store().get()), UiLanguage::English);

    ScriptedWindow w(Store());
    EXPECT_EQ(Checked(w.dlg), QStringList{QLatin1String(Cmd::LanguageEnglish)});
    Act(w.dlg, Cmd::LanguageChinese)->trigger();
    EXPECT_EQ(AppSettings::LanguageIn(Store().get()), UiLanguage::Chinese);
    Act(w.dlg, Cmd::LanguageSystem)->trigger();
    // Going back to the desktop's language stores a word instead of removing the key, yet
    // LanguageIn reports it like a missing key.
    EXPECT_EQ(Store()->value(kKey).toString(), QStringLiteral("system"));
    EXPECT_EQ(AppSettings::LanguageIn(Store().get()), std::nullopt);
    // This window has its own prompts, so the two are for Chinese and System.
    EXPECT_EQ(w.prompts->messages.size(), 2u);
}

namespace {

// The unnamed namespace keeps this type apart from the StartCase with other fields in
// test_list_file.cpp.
struct StartCase {
    const char* name;
    QStringList arguments;
    const char* kept;  // in the settings file; null for nothing
    std::optional<UiLanguage> language;  // none: the desktop's
};

const StartCase kStarts[] = {
    {"KeptWithoutOption", {}, "en", UiLanguage::English},
    {"KeptChineseWithoutOption", {QStringLiteral("a.png")}, "zh", UiLanguage::Chinese},
    {"OptionBeatsKeptEnglish", {QStringLiteral("--lang"), QStringLiteral("zh")}, "en", UiLanguage::Chinese},
    {"OptionBeatsKeptChinese", {QStringLiteral("--lang=en")}, "zh", UiLanguage::English},
    {"OptionWithNothingKept", {QStringLiteral("--lang"), QStringLiteral("en")}, nullptr, UiLanguage::English},
    {"NothingKept", {}, nullptr, std::nullopt},
    {"KeptSystem", {}, "system", std::nullopt},
    {"KeptNonsense", {}, "fr", std::nullopt},
};

}  // namespace

TEST_F(WindowLanguage, AtTheStartTheOptionBeatsTheKeptChoice)
{
    for (const StartCase& c : kStarts) {
        {
            const auto store = Store();
            // Rows share one settings file. Without this, NothingKept would still find the "zh"
            // written for OptionBeatsKeptChinese and start in Chinese.
            store->clear();
            if (c.kept)
                store->setValue(kKey, QLatin1String(c.kept));
        }
        const StartupArguments startup = ParseStartupArguments(c.arguments);
        // An empty expectation is filled in with the machine's own language, so the table holds on
        // any desktop.
        EXPECT_EQ(StartLanguage(startup.language, AppSettings::LanguageIn(Store().get())),
                  c.language.value_or(SystemLanguage()))
            << c.name;
    }
}
