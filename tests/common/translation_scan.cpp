// SPDX-License-Identifier: MIT
#include "tests/common/translation_scan.h"

#include <QSet>

namespace {

enum class Kind { Word, String, Punct };

struct Token {
    Kind kind;
    QString text;
    int line;
    bool chinese = false;
};

bool IsChinese(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x303F)
           || (c >= 0xFF00 && c <= 0xFFEF);
}


bool HasChinese(const QString& text) { return HasChineseText(text); }

bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// The tokens that matter here: words, string literals (their prefix and
// adjacent pieces kept apart) and single punctuation characters.
QList<Token> Tokens(const QString& s)
{
    QList<Token> tokens;
    int line = 1;
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = s.at(i);
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (s.mid(i, 2) == QLatin1String("//")) {
            while (i < n && s.at(i) != u'\n')
                ++i;
        } else if (s.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            line += static_cast<int>(s.mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'"' || c == u'\'') {
            const qsizetype start = i++;
            while (i < n && s.at(i) != c && s.at(i) != u'\n')
                i += s.at(i) == u'\\' ? 2 : 1;
            ++i;
            if (c == u'"') {
                const QString text = s.mid(start, i - start);
                tokens.push_back({Kind::String, text, line, HasChinese(text)});
            }
        } else if (IsWordChar(c)) {
            const qsizetype start = i;
            while (i < n && IsWordChar(s.at(i)))
                ++i;
            const QString word = s.mid(start, i - start);
            // A prefix glued to its literal: u"..", u8"..", L"..", R"d(..)d".
            static const QSet<QString> prefixes{QStringLiteral("u"), QStringLiteral("U"), QStringLiteral("L"), QStringLiteral("u8"),
                                                QStringLiteral("R"), QStringLiteral("uR"), QStringLiteral("UR"), QStringLiteral("LR"),
                                                QStringLiteral("u8R")};
            if (i < n && s.at(i) == u'"' && prefixes.contains(word)) {
                if (word.endsWith(u'R')) {
                    const qsizetype open = s.indexOf(u'(', i);
                    const QString delimiter = u')' + s.mid(i + 1, open - i - 1) + u'"';
                    const qsizetype end = s.indexOf(delimiter, open);
                    const qsizetype stop = end < 0 ? n : end + delimiter.size();
                    const QString text = s.mid(i, stop - i);
                    tokens.push_back({Kind::String, text, line, HasChinese(text)});
                    line += static_cast<int>(text.count(u'\n'));
                    i = stop;
                }
                continue;  // the literal itself is the next token
            }
            tokens.push_back({Kind::Word, word, line});
        } else {
            tokens.push_back({Kind::Punct, QString(c), line});
            ++i;
        }
    }
    return tokens;
}

bool IsWord(const QList<Token>& t, qsizetype i, std::initializer_list<const char*> words)
{
    if (i < 0 || t.at(i).kind != Kind::Word)
        return false;
    for (const char* w : words)
        if (t.at(i).text == QLatin1String(w))
            return true;
    return false;
}

bool IsPunct(const QList<Token>& t, qsizetype i, char16_t c)
{
    return i >= 0 && t.at(i).kind == Kind::Punct && t.at(i).text == QChar(c);
}

}  // namespace

bool HasChineseText(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (IsChinese(c))
            return true;
    return false;
}

QList<UntranslatedLiteral> FindUntranslatedChinese(const QString& source)
{
    const QList<Token> t = Tokens(source);
    const QStringList lines = source.split(u'\n');
    QList<UntranslatedLiteral> found;
    QList<bool> translated(t.size(), false);
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t.at(i).kind != Kind::String)
            continue;
        if (i > 0 && t.at(i - 1).kind == Kind::String) {
            translated[i] = translated[i - 1];  // one literal in pieces
        } else if (IsPunct(t, i - 1, u'(')) {
            // The first argument: the source text of tr() and QT_TR_NOOP(),
            // the context of translate() and QT_TRANSLATE_NOOP().
            translated[i] = IsWord(t, i - 2, {"tr", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3", "translate"});
        } else if (IsPunct(t, i - 1, u',')) {
            // The second: the source text of translate() and QT_TRANSLATE_NOOP().
            qsizetype context = i - 2;
            while (context > 0 && t.at(context - 1).kind == Kind::String)
                --context;
            translated[i] = context >= 2 && t.at(context).kind == Kind::String && IsPunct(t, context - 1, u'(')
                            && IsWord(t, context - 2, {"translate", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3"});
        }
        const Token& token = t.at(i);
        if (token.chinese && !translated[i] && !lines.value(token.line - 1).contains(QLatin1String("// untranslated:")))
            found.push_back({token.line, token.text});
    }
    return found;
}
