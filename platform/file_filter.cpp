// SPDX-License-Identifier: MIT
#include "platform/file_filter.h"

// Converts "label|patterns" filter strings to Qt's name filters in two steps: ParseFilterSpec
// splits them into entries, and QtNameFilters renders each entry as one string. DefaultSuffix
// works apart from these.
QList<FilterEntry> ParseFilterSpec(const QString& spec)
{
    QList<FilterEntry> entries;
    const QStringList parts = spec.split(u'|');
    // Takes parts in pairs, so a label without a pattern part is dropped. "Text|*.a||" gives
    // "Text", "*.a", "", "": one entry, then the empty label stops the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;  // the "||" that ends the list
        FilterEntry entry;
        entry.label = parts[i];
        for (const QString& raw : parts[i + 1].split(u';')) {
            const QString pattern = raw.trimmed();
            // Some filters carry a stray ")" after the last pattern.
            if (!pattern.isEmpty() && pattern != QStringLiteral(")"))
                entry.patterns << pattern;
        }
        entries << entry;
    }
    return entries;
}

static QString AnyCasePattern(const QString& pattern)
{
    QString out;
    for (QChar c : pattern) {
        // Digits, punctuation and letters without case pass unchanged: "*.b1" becomes "*.[bB]1".
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += u'[' + QString(c.toLower()) + QString(c.toUpper()) + u']';
        else
            out += c;
    }
    return out;
}

QStringList QtNameFilters(const QList<FilterEntry>& entries)
{
    QStringList filters;
    for (const FilterEntry& entry : entries) {
        QStringList any;
        // As a glob "*.*" needs a dot in the name; "*" also matches names such as "Makefile".
        for (const QString& p : entry.patterns)
            any << (p == QStringLiteral("*.*") ? QStringLiteral("*") : AnyCasePattern(p));
        filters << entry.label + QStringLiteral(" (") + any.join(u' ') + u')';
    }
    return filters;
}

QString DefaultSuffix(const QString& defaultExt)
{
    if (defaultExt.startsWith(QStringLiteral("*.")))
        return defaultExt.mid(2);
    if (defaultExt.startsWith(u'.'))
        return defaultExt.mid(1);
    return defaultExt;
}
