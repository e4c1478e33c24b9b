// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

// A string literal of a C++ source that holds Chinese text (CJK ideographs,
// CJK or full-width punctuation) outside a translation call: tr(),
// QCoreApplication::translate(), QT_TR_NOOP() or QT_TRANSLATE_NOOP() (the
// source text, not the context). Comments are not code; a line marked
// "// untranslated:" (say why: the text is written into a file) is left out.
struct UntranslatedLiteral {
    int line = 0;
    QString text;  // the literal as written, quotes included
};
QList<UntranslatedLiteral> FindUntranslatedChinese(const QString& source);

// Whether `text` holds a character of those.
bool HasChineseText(const QString& text);
