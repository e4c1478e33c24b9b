// SPDX-License-Identifier: MIT
#pragma once
#include "platform/ui_language.h"

#include <QString>
#include <QStringList>

// What `lumiq` is started with: `--list FILE` (or `--list=FILE`) names a
// picture list file to start with, `--lang zh|en` the language of the
// window, `--help` and `--version` ask for a text instead of the window;
// everything else, and everything after "--", is a picture.
struct StartupArguments {
    QString listFile;
    QStringList pictures;
    bool help = false;
    bool version = false;
    // Its problem, when given wrongly, stops the program before the window.
    LanguageChoice language;
};
StartupArguments ParseStartupArguments(const QStringList& arguments);

// The window's language: `--lang` when given, else the one `chosen` in the
// window (kept in the settings), else the desktop's.
UiLanguage StartLanguage(const LanguageChoice& option, std::optional<UiLanguage> chosen);

// What `lumiq --help` and `lumiq --version` print.
QString StartupUsage();
QString VersionText();
