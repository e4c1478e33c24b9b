// SPDX-License-Identifier: MIT
#include "app/startup_arguments.h"

// Sorts the command line into options and pictures in one left-to-right pass, and settles the
// window's language and the printed texts. The loop starts at index 0, so the list must come
// without the program name, which would count as a picture. A repeated --list keeps the last file.
StartupArguments ParseStartupArguments(const QStringList& arguments)
{
    StartupArguments parsed;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // Tested first, so that after "--" even "--help" is a picture.
        if (optionsEnded) {
            parsed.pictures << a;
        } else if (a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (a == QLatin1String("--help")) {
            parsed.help = true;
        } else if (a == QLatin1String("--version")) {
            parsed.version = true;
        } else if (a == QLatin1String("--list") && i + 1 < arguments.size()) {
            // Steps over the file name too; a "--list" that ends the line has none and fails this
            // test.
            parsed.listFile = arguments.at(++i);
        } else if (a.startsWith(QLatin1String("--list="))) {
            // 7 is the length of "--list=": "--list=a.txt" gives "a.txt".
            parsed.listFile = a.mid(7);
        } else if (const int taken = ReadLanguageOption(arguments, i, parsed.language)) {
            // The loop's own ++i covers one argument, so 2 taken means one extra step here.
            i += taken - 1;
        } else {
            parsed.pictures << a;
        }
    }
    return parsed;
}

UiLanguage StartLanguage(const LanguageChoice& option, std::optional<UiLanguage> chosen)
{
    return option.Or(chosen.value_or(SystemLanguage()));
}

QString StartupUsage()
{
    return QStringLiteral(
        "Usage: lumiq [--lang zh|en] [--list FILE] [PICTURE...]\n"
        "       lumiq --help | --version\n"
        "\n"
        "Opens the window with the pictures given (JPEG, BMP, PNG, GIF) in the list.\n"
        "  --list FILE   start with the pictures the list file names (also --list=FILE)\n"
        "  --lang zh|en  the window's language (default: the one chosen in the window,\n"
        "                else the desktop's, Chinese for zh*)\n"
        "  --help        print this help and exit\n"
        "  --version     print the version and exit\n"
        "Every argument after -- is a picture.\n");
}

QString VersionText() { return QStringLiteral("lumiq " LUMIQ_VERSION "\n"); }
