// SPDX-License-Identifier: MIT
#include "tests/package/cli_options.h"

#include "tests/package/program_run.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>

// Reduces two descriptions of a command line, the help that a program prints and its roff manual
// page, to sets of option names. Both texts go through the same pattern, so a difference between
// the sets is one of content and not of layout. ReadManPage cleans a line with RoffText before it
// looks for names, since roff may write an option as "\-\-depth".
QSet<QString> OptionNamesIn(const QString& text)
{
    // An option starts a word (or follows "[", "(", "|" or ","), so that
    // "UTF-8" and "top-left" are not taken for one.
    static const QRegularExpression option(QStringLiteral(R"((?:^|[\s\[(|,])(--?[A-Za-z][A-Za-z0-9-]*))"));
    QSet<QString> names;
    for (auto it = option.globalMatch(text); it.hasNext();)
        names.insert(it.next().captured(1));
    for (const char* help : {"-h", "--help", "--help-all"})
        names.remove(QString::fromLatin1(help));
    return names;
}

QStringList CliCommandNames()
{
    const ProgramRun help = RunProgram(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("--help")});
    QStringList names;
    bool inCommands = false;
    for (const QString& line : QString::fromUtf8(help.out).split(u'\n')) {
        if (line.startsWith(QLatin1String("Commands:"))) {
            // Stays set to the end of the output, so each later line indented by two spaces gives
            // a name, its first word.
            inCommands = true;
        } else if (inCommands && line.startsWith(QLatin1String("  "))) {
            names << line.trimmed().section(u' ', 0, 0);
        }
    }
    return names;
}

QSet<QString> CliHelpOptions(const QString& command)
{
    return OptionNamesIn(QString::fromUtf8(RunProgram(QStringLiteral(LUMIQ_CLI_PATH), {QStringLiteral("help"), command}).out));
}

namespace {

// The text of one roff line: macro name, quotes and font changes dropped,
// escapes for "-" and "\" resolved.
QString RoffText(QString line)
{
    // ".SH NAME" leaves "NAME"; a macro without arguments leaves nothing, and ReadManPage drops
    // such a line.
    if (line.startsWith(u'.'))
        line = line.section(u' ', 1);
    // The order matters: "\efB" stands for the text "\fB", which would be removed as a font change
    // if "\e" were resolved first.
    static const QRegularExpression font(QStringLiteral(R"(\\f[BIRP])"));
    line.remove(font).remove(u'"');
    line.replace(QLatin1String("\\-"), QLatin1String("-")).replace(QLatin1String("\\e"), QLatin1String("\\"));
    return line.trimmed();
}

}  // namespace

QMap<QString, ManSection> ReadManPage(const QString& roffPath)
{
    QFile file(roffPath);
    QMap<QString, ManSection> sections;
    if (!file.open(QIODevice::ReadOnly))
        return sections;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QString section;
    // Points into the map and is set anew at each heading, the only place where the map grows.
    ManSection* current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1String(".SH "))) {
            section = RoffText(line);
            current = &sections[section + u'/'];
        } else if (line.startsWith(QLatin1String(".SS "))) {
            current = &sections[section + u'/' + RoffText(line)];
        } else if (!current || line.startsWith(QLatin1String(".\\\""))) {
            continue;
        } else if (line == QLatin1String(".TP") && i + 1 < lines.size()) {
            // The tag's line is only looked at here; the next round adds it to the text as well.
            current->options.unite(OptionNamesIn(RoffText(lines.at(i + 1))));
        } else if (const QString text = RoffText(line); !text.isEmpty()) {
            current->text << text;
        }
    }
    return sections;
}

QString Listed(const QSet<QString>& names)
{
    QStringList sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1String(", "));
}
