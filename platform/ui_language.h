// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The languages the programs speak. Chinese is the language of the sources;
// English comes from the catalogue built into the programs.
enum class UiLanguage { Chinese, English };

// Chinese for a zh* locale name ("zh_CN", "zh-TW", "zh"), English otherwise.
UiLanguage LanguageOfLocaleName(const QString& name);
// The desktop's language, as Qt reads it (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG): the first of the system's interface languages.
UiLanguage SystemLanguage();
// "zh" or "en", as `--lang` takes them; none for anything else.
std::optional<UiLanguage> LanguageNamed(const QString& name);

// What `--lang zh|en` (or `--lang=zh|en`) asked for: the language, none when
// the option is not given, and the problem when it is given wrongly.
struct LanguageChoice {
    std::optional<UiLanguage> language;
    QString problem;

    UiLanguage Or(UiLanguage fallback) const { return language.value_or(fallback); }
};
// Reads `--lang` from `arguments`, which holds the option and its value at
// `at` (the value at `at` + 1 unless given as `--lang=...`). Returns how
// many arguments the option took (1 or 2), 0 when `at` is not `--lang`.
int ReadLanguageOption(const QStringList& arguments, int at, LanguageChoice& choice);
