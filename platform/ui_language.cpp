// SPDX-License-Identifier: MIT
#include "platform/ui_language.h"

#include <QLocale>

UiLanguage LanguageOfLocaleName(const QString& name)
{
    return name.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? UiLanguage::Chinese : UiLanguage::English;
}

UiLanguage SystemLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    // The locale's name stands in when the system gives no language list, as first() needs an
    // entry.
    return LanguageOfLocaleName(languages.isEmpty() ? QLocale::system().name() : languages.first());
}

std::optional<UiLanguage> LanguageNamed(const QString& name)
{
    // Exact and case-sensitive: "ZH" or "zh_CN" gives none.
    if (name == QLatin1String("zh"))
        return UiLanguage::Chinese;
    if (name == QLatin1String("en"))
        return UiLanguage::English;
    return std::nullopt;
}

int ReadLanguageOption(const QStringList& arguments, int at, LanguageChoice& choice)
{
    static const QString option = QStringLiteral("--lang");
    const QString& a = arguments.at(at);
    int taken = 0;
    QString value;
    if (a == option) {
        // As the last argument the option has no value and takes 1. Otherwise the next argument is
        // its value, whatever it looks like.
        taken = at + 1 < arguments.size() ? 2 : 1;
        value = taken == 2 ? arguments.at(at + 1) : QString();
    } else if (a.startsWith(option + u'=')) {
        taken = 1;
        // Skips the option and the "=": for "--lang=en" that is 6 + 1 characters, which leaves
        // "en".
        value = a.mid(option.size() + 1);
    } else {
        return 0;
    }
    // A wrong value still returns the arguments taken; the caller learns of it from `problem`.
    choice.language = LanguageNamed(value);
    // Said in English: the language is not known yet.
    if (!choice.language)
        choice.problem = value.isEmpty() ? QStringLiteral("--lang needs a language: zh or en")
                                         : QStringLiteral("--lang takes zh or en, not \"%1\"").arg(value);
    return taken;
}
