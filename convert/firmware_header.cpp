// SPDX-License-Identifier: MIT
#include "convert/firmware_header.h"

#include "platform/gbk_text_file.h"

#include <QRegularExpression>
#include <QSet>
#include <array>
#include <cstring>

namespace {

// Words C99, C11, C23 or C++ (up to C++20) reserve, and "main", which
// compilers warn about as anything but a function.
constexpr std::array kReserved = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char8_t", "char16_t", "char32_t", "class", "co_await", "co_return", "co_yield", "compl", "concept",
    "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype", "default", "delete", "do",
    "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend",
    "goto", "if", "inline", "int", "long", "main", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "restrict", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid",
    "typename", "typeof", "typeof_unqual", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq",
};

// Looks for an exact match in the table, then for a fixed-width type name. The header text
// includes <stdint.h>, so an array called uint8_t would clash with that typedef. The comparison is
// case-sensitive and relies on the caller having lower-cased the word.
bool IsReserved(const QString& word)
{
    for (const char* r : kReserved)
        if (word == QLatin1String(r))
            return true;
    // The types <stdint.h> declares (int8_t, uint_least16_t, intptr_t, ...).
    static const QRegularExpression stdintType(
        QStringLiteral("^u?int(_least|_fast)?(8|16|32|64)_t$|^u?int(max|ptr)_t$"));
    return stdintType.match(word).hasMatch();
}

QString FileName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// `text` with each code point outside [a-z0-9_] (after lower-casing ASCII
// letters, or upper-casing them for `upper`) as "_", and "_" before a
// leading digit.
QString CIdentifier(const QString& text, bool upper)
{
    QString out;
    // Going by code points rather than UTF-16 units gives a character outside the BMP one "_"
    // instead of two. With upper false, "Logo-2x" becomes "logo_2x" and "3d" becomes "_3d".
    for (char32_t c : text.toUcs4()) {
        if (c >= 'A' && c <= 'Z' && !upper)
            c += 'a' - 'A';
        else if (c >= 'a' && c <= 'z' && upper)
            c -= 'a' - 'A';
        const bool letter = upper ? (c >= 'A' && c <= 'Z') : (c >= 'a' && c <= 'z');
        out += letter || (c >= '0' && c <= '9') || c == '_' ? QChar(static_cast<char16_t>(c)) : QChar(u'_');
    }
    if (!out.isEmpty() && out.at(0).isDigit())
        out.prepend(QLatin1Char('_'));
    return out;
}

QString WithoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A dot in first place is kept as part
    // of the name, so ".icon" does not become empty.
    return dot <= 0 ? name : name.left(dot);
}

// A file name as a comment shows it: no folders (they are the build
// machine's), control characters and what GBK cannot hold as "_". A file
// name has no "/", so it can neither end the comment nor open another.
QString CommentName(const QString& path)
{
    QString out;
    // Each code point is tried in GBK by itself, so one that cannot be encoded costs a single "_"
    // and the rest of the name stays readable.
    for (char32_t c : FileName(path).toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        std::string encoded;
        out += c < 0x20 || c == 0x7F || !GbkTextFile::Encode(one, encoded) ? QStringLiteral("_") : one;
    }
    return out;
}

std::string Encoded(const QString& text)
{
    std::string out;
    GbkTextFile::Encode(text, out);  // every name in it went through CommentName or is ASCII
    return out;
}

// Values on one line of an array.
int ValuesPerLine(HeaderWord word) { return word == HeaderWord::Uint8 ? 16 : 8; }
// "    0x" + 8 digits + "," + CR LF at most.
constexpr uint64_t kValueChars = 17;

}  // namespace

QString HeaderWordName(HeaderWord word)
{
    switch (word) {
    case HeaderWord::Uint16: return QStringLiteral("uint16_t");
    case HeaderWord::Uint32: return QStringLiteral("uint32_t");
    case HeaderWord::Uint8: break;
    }
    return QStringLiteral("uint8_t");
}

std::optional<HeaderWord> ParseHeaderWord(const QString& name)
{
    // Compares with the names HeaderWordName gives, so parsing and printing cannot drift apart.
    // The match is exact, and an unknown name gives nullopt.
    for (HeaderWord word : {HeaderWord::Uint8, HeaderWord::Uint16, HeaderWord::Uint32})
        if (name == HeaderWordName(word))
            return word;
    return std::nullopt;
}

QStringList HeaderWordNames()
{
    return {HeaderWordName(HeaderWord::Uint8), HeaderWordName(HeaderWord::Uint16), HeaderWordName(HeaderWord::Uint32)};
}

int HeaderWordBytes(HeaderWord word)
{
    switch (word) {
    case HeaderWord::Uint16: return 2;
    case HeaderWord::Uint32: return 4;
    case HeaderWord::Uint8: break;
    }
    return 1;
}

bool HeaderWordHolds(HeaderWord word, PixelFormat format)
{
    if (word == HeaderWord::Uint8)
        return true;
    // Both sizes must agree. A 24-bit pixel fits neither wider type, and a 16-bit pixel whose
    // wordBytes is 1 is refused for uint16_t, because joining its bytes into one value would
    // impose a byte order the format does not have.
    const PixelFormatInfo& info = FormatInfo(format);
    const int bytes = HeaderWordBytes(word);
    return info.bitsPerPixel == 8 * bytes && info.wordBytes == bytes;
}

bool IsHeaderSectionName(const QString& name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    // The ranges are spelled out so that only ASCII passes; QChar's own letter test would let
    // other scripts through. Quotes and backslashes fail here, which matters because PictureStart
    // puts the name into a string literal unescaped.
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool safe = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' ||
                          u == '_' || u == '$' || u == '-';
        if (!safe)
            return false;
    }
    return true;
}

// Clearing the lowest set bit leaves zero only for a power of two: 16 & 15 is 0, while 12 & 11 is
// 8. Zero would pass that test too, hence the lower bound.
bool IsHeaderAlignment(uint64_t bytes) { return bytes >= 1 && bytes <= kMaxHeaderAlign && (bytes & (bytes - 1)) == 0; }

QString FirmwareIdentifier(const QString& path)
{
    // The steps run in this order because the reserved words are lower case: "INT.png" becomes
    // "int" and then "int_". An empty name is replaced by "_" so that an array always has a name.
    QString id = CIdentifier(WithoutExtension(FileName(path)), false);
    if (id.isEmpty())
        id = QStringLiteral("_");
    if (IsReserved(id))
        id += QLatin1Char('_');
    return id;
}

QStringList FirmwareIdentifiers(const QStringList& paths, const QStringList& taken)
{
    QSet<QString> used(taken.begin(), taken.end());
    QStringList out;
    for (const QString& path : paths) {
        const QString base = FirmwareIdentifier(path);
        QString id = base;
        // The suffix is tried against every name given out so far, not just counted per base. The
        // pictures a.png, a.bmp and a_2.png give "a", "a_2" and "a_2_2". List order decides who
        // keeps the plain name, so reordering the pictures can rename arrays.
        for (int n = 2; used.contains(id); ++n)
            id = base + QLatin1Char('_') + QString::number(n);
        used.insert(id);
        out << id;
    }
    return out;
}

QString FirmwareGuard(const QString& outputPath)
{
    // The extension stays in the guard, so "icons.h" gives ICONS_H. An output called "logo_width"
    // would give LOGO_WIDTH, the macro of a picture named logo, and so becomes LOGO_WIDTH_GUARD.
    QString guard = CIdentifier(FileName(outputPath), true);
    if (guard.isEmpty())
        guard = QStringLiteral("PICTURES_H");
    // Never one of the pictures' macros or the count.
    for (const char* end : {"_WIDTH", "_HEIGHT", "_FORMAT", "_COUNT"})
        if (guard.endsWith(QLatin1String(end)))
            return guard + QStringLiteral("_GUARD");
    return guard;
}

CFirmwareHeaderText::CFirmwareHeaderText(const QStringList& paths, const QString& outputPath, PixelFormat format,
                                         const FirmwareHeaderOptions& options)
    : m_outputName(CommentName(outputPath)), m_guard(FirmwareGuard(outputPath)), m_format(format), m_options(options)
{
    // The prefix starts the names of the table, its type and the count macro. A name with nothing
    // usable in it, such as a single Chinese character, comes out as "_" and is replaced by
    // "pictures".
    m_prefix = CIdentifier(WithoutExtension(FileName(outputPath)), false);
    if (m_prefix.isEmpty() || m_prefix == QLatin1String("_"))
        m_prefix = QStringLiteral("pictures");
    for (const QString& path : paths)
        m_names << CommentName(path);
    // The table's type and variable share the file scope with the arrays, so their names are taken
    // beforehand. With the prefix "icons", a picture icons_pictures.png gets the array
    // "icons_pictures_2".
    m_identifiers = FirmwareIdentifiers(paths, {m_prefix + QStringLiteral("_picture"), m_prefix + QStringLiteral("_pictures")});
}

std::string CFirmwareHeaderText::Opening() const
{
    const qsizetype count = m_names.size();
    // The strings go to one arg() call, which fills all places in a single pass. Chained calls
    // would also replace a "%2" that happens to stand in a file name.
    QString text = QStringLiteral("/* %1: %2 %3, %4, each array row by row from the top */\n")
                       .arg(m_outputName, QString::number(count),
                            count == 1 ? QStringLiteral("picture") : QStringLiteral("pictures"),
                            PixelFormatName(m_format));
    text += QStringLiteral("#ifndef %1\n#define %1\n\n#include <stdint.h>\n\n").arg(m_guard);
    text += QStringLiteral("typedef struct %1_picture {\n    const %2 *data;\n    uint32_t width;\n    uint32_t height;\n"
                           "} %1_picture;\n\n")
                .arg(m_prefix, HeaderWordName(m_options.word));
    return Encoded(text);
}

std::string CFirmwareHeaderText::PictureStart(int index, QSize size) const
{
    const QString& id = m_identifiers.at(index);
    // Identifiers hold no upper-case letters, so two different ones stay different as macro
    // prefixes.
    const QString macro = id.toUpper();
    // An empty size marks a picture that could not be read. Its macros and array are still
    // written, which keeps later pictures at their list positions and gives the table something to
    // refer to.
    QString text = QStringLiteral("/* picture %1: %2, %3 x %4%5 */\n")
                       .arg(QString::number(index), m_names.at(index), QString::number(size.width()),
                            QString::number(size.height()),
                            size.isEmpty() ? QStringLiteral(", could not be read") : QString());
    text += QStringLiteral("#define %1_WIDTH %2\n#define %1_HEIGHT %3\n#define %1_FORMAT \"%4\"\n")
                .arg(macro, QString::number(size.width()), QString::number(size.height()), PixelFormatName(m_format));
    QString attributes;
    if (!m_options.section.isEmpty())
        attributes += QStringLiteral(" __attribute__((section(\"%1\")))").arg(m_options.section);
    if (m_options.align > 0)
        attributes += QStringLiteral(" __attribute__((aligned(%1)))").arg(m_options.align);
    text += QStringLiteral("const %1 %2[]%3 = {\n").arg(HeaderWordName(m_options.word), id, attributes);
    return Encoded(text);
}

// Writes one element at `p` and returns the place after it; the caller must provide kValueChars
// bytes. The first value on a line gets the indent, and a full line is ended at once, so
// m_lineValues is 0 exactly when the next value opens a line.
char* CFirmwareArrayText::Value(uint32_t value, char* p)
{
    static const char digits[] = "0123456789abcdef";
    if (m_lineValues == 0) {
        std::memcpy(p, "    0x", 6);
        p += 6;
    } else {
        std::memcpy(p, " 0x", 3);
        p += 3;
    }
    // Goes from the highest hex digit to the lowest with leading zeros kept: for uint16_t the
    // shifts are 12, 8, 4 and 0, and 0x2a is written as 0x002a.
    for (int shift = 8 * HeaderWordBytes(m_word) - 4; shift >= 0; shift -= 4)
        *p++ = digits[(value >> shift) & 15];
    *p++ = ',';
    ++m_values;
    if (++m_lineValues == ValuesPerLine(m_word)) {
        *p++ = '\r';
        *p++ = '\n';
        m_lineValues = 0;
    }
    return p;
}

void CFirmwareArrayText::Append(const char* data, uint64_t size, std::string& out)
{
    const int wordBytes = HeaderWordBytes(m_word);
    // Room for every value first, written through a pointer, then cut to size.
    const size_t start = out.size();
    // The extra value covers bytes left from the previous call. With uint32_t, 3 bytes waiting and
    // 5 new ones, two values are written, and 5 / 4 + 1 is 2.
    out.resize(start + (size / static_cast<uint64_t>(wordBytes) + 1) * kValueChars);
    char* p = out.data() + start;
    for (uint64_t i = 0; i < size; ++i) {
        // The raw export's words are little-endian: the first byte is the lowest.
        m_gathered |= uint32_t{static_cast<uint8_t>(data[i])} << (8 * m_fill);
        // An element is written only once all its bytes are there. The bytes 34 12 give 0x1234 for
        // uint16_t, even when they arrive in separate calls, because the partial element stays in
        // the members.
        if (++m_fill == wordBytes) {
            p = Value(m_gathered, p);
            m_gathered = 0;
            m_fill = 0;
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

void CFirmwareArrayText::End(std::string& out)
{
    char text[kValueChars + 2];
    char* p = text;
    // A partial last element is written with its missing high bytes as zero: leftover bytes 01 02
    // give 0x00000201 for uint32_t. The count of values, not of bytes in this call, tells whether
    // the array is still empty.
    if (m_fill > 0 || m_values == 0)
        p = Value(m_gathered, p);
    // A full line already has its line end, so only a partly filled one needs it here. The object
    // is then reset and can take the next picture's bytes.
    if (m_lineValues > 0) {
        *p++ = '\r';
        *p++ = '\n';
    }
    out.append(text, static_cast<size_t>(p - text));
    out += "};\r\n\r\n";
    *this = CFirmwareArrayText(m_word);
}

std::string CFirmwareHeaderText::Closing() const
{
    const QString count = m_prefix.toUpper() + QStringLiteral("_PICTURE_COUNT");
    QString text = QStringLiteral("#define %1 %2\n").arg(count, QString::number(m_identifiers.size()));
    // With no pictures the count macro is still defined, as 0, but the table is left out because
    // its initializer would be empty.
    if (!m_identifiers.isEmpty()) {
        // Indexed by list position, as the module numbers its pictures.
        text += QStringLiteral("const %1_picture %1_pictures[%2] = {\n").arg(m_prefix, count);
        // The entries name the macros PictureStart defines, so each picture's size is written as a
        // number in one place only. PictureStart must therefore have been written for every
        // identifier.
        for (const QString& id : m_identifiers)
            text += QStringLiteral("    { %1, %2_WIDTH, %2_HEIGHT },\n").arg(id, id.toUpper());
        text += QStringLiteral("};\n");
    }
    text += QStringLiteral("\n#endif /* %1 */\n").arg(m_guard);
    return Encoded(text);
}
