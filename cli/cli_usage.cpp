// SPDX-License-Identifier: MIT
#include "cli/cli_command.h"

#include <algorithm>

namespace {

// "-o, --output OUT".
QString OptionHead(const CliOption& option)
{
    QStringList spelled;
    for (const QString& name : option.names)
        spelled << CliOptionSpelling(name);
    QString head = spelled.join(QLatin1String(", "));
    // A flag has no value name and ends after its last spelling, without a trailing blank.
    if (!option.valueName.isEmpty())
        head += u' ' + option.valueName;
    return head;
}

}  // namespace

QString CliOptionSpelling(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString CliUsage(const CliCommand& command)
{
    QString text = QStringLiteral("lumiq-cli ") + QLatin1String(command.name);
    for (const CliOption& option : command.options) {
        // The usage line shows the first name only, so an option needs at least one; the lines
        // below it list them all.
        QString shown = CliOptionSpelling(option.names.first());
        if (!option.valueName.isEmpty())
            shown += u' ' + option.valueName;
        text += u' ' + (option.required ? shown : u'[' + shown + u']');
    }
    if (!command.operands.isEmpty())
        text += u' ' + command.operands;
    for (const QString& line : command.description.split(u'\n', Qt::SkipEmptyParts))
        text += QStringLiteral("\n  ") + line;

    // The widest head has to be known before the first option line is written, as it sets the
    // column of the descriptions.
    qsizetype width = 0;
    for (const CliOption& option : command.options)
        width = std::max(width, OptionHead(option).size());
    for (const CliOption& option : command.options) {
        const QStringList lines = option.description.split(u'\n');
        text += QStringLiteral("\n  ") + OptionHead(option).leftJustified(width) + QStringLiteral("  ") + lines.first();
        // Continuation lines start under the description: with "-o, --output OUT" as the widest
        // head, 16 characters, the text begins at column 2 + 16 + 2 = 20, and 2 + 18 blanks lead
        // there.
        for (qsizetype i = 1; i < lines.size(); ++i)
            text += QStringLiteral("\n  ") + QString(width + 2, u' ') + lines.at(i);
    }
    return text;
}
