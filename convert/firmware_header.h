// SPDX-License-Identifier: MIT
#pragma once
#include "convert/pixel_format.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>

// The C header firmware includes as it stands: per picture its size and
// format as macros and its raw export bytes (rows from the top) as a const
// array named after the file, then a table of all pictures in list order.

// The element type of the arrays.
enum class HeaderWord { Uint8, Uint16, Uint32 };

struct FirmwareHeaderOptions {
    HeaderWord word = HeaderWord::Uint8;
    QString section;     // the arrays' linker section; empty: the compiler's choice
    uint32_t align = 0;  // the arrays' alignment in bytes (a power of two); 0: the type's own

    bool operator==(const FirmwareHeaderOptions&) const = default;
};

// "uint8_t", "uint16_t", "uint32_t".
QString HeaderWordName(HeaderWord word);
std::optional<HeaderWord> ParseHeaderWord(const QString& name);
QStringList HeaderWordNames();
int HeaderWordBytes(HeaderWord word);
// Whether every pixel of `format` is one element of `word`: uint8_t takes
// any format's bytes; the wider types only formats whose pixel is one word
// of that size (so the target's own byte order reads it).
bool HeaderWordHolds(HeaderWord word, PixelFormat format);

// A section name that stays inside its string literal and means the same to
// every assembler: letters, digits and . _ $ - only, 1 to 128 of them.
bool IsHeaderSectionName(const QString& name);
// The largest --align: far beyond what any target's data needs, and what
// every ELF toolchain accepts.
constexpr uint64_t kMaxHeaderAlign = 65536;
// A power of two from 1 to kMaxHeaderAlign.
bool IsHeaderAlignment(uint64_t bytes);

// The C identifier of a file name without its folders and extension: lower
// case, each character outside [a-z0-9_] "_", "_" before a leading digit;
// a keyword of C or C++ (or "main") gets "_" after it.
QString FirmwareIdentifier(const QString& path);
// The identifiers of a list of pictures: the later of two equal ones gets
// "_2", "_3", …, and none is one of `taken` (the header's own names).
QStringList FirmwareIdentifiers(const QStringList& paths, const QStringList& taken = {});
// The include guard of an output file: its name, upper case, each character
// outside [A-Z0-9_] "_".
QString FirmwareGuard(const QString& outputPath);

// The values of one picture's array, from its raw bytes given in pieces of
// any size: lines of 16 bytes or 8 words, each word one value from the
// little-endian bytes. In file form (CR LF).
class CFirmwareArrayText {
public:
    explicit CFirmwareArrayText(HeaderWord word) : m_word(word) {}

    void Append(const char* data, uint64_t size, std::string& out);
    // The last values and the array's end (one zero element for an array
    // that got no bytes: ISO C refuses an empty initializer).
    void End(std::string& out);

private:
    char* Value(uint32_t value, char* p);

    HeaderWord m_word;
    uint32_t m_gathered = 0;  // bytes of the element being gathered
    int m_fill = 0;           // how many of them
    int m_lineValues = 0;     // values on the line so far
    uint64_t m_values = 0;
};

// The text of one firmware header around the arrays, in file form (GBK,
// CR LF) for GbkTextFile::WriteEncoded: Opening, then per picture
// PictureStart and its array (CFirmwareArrayText); then Closing.
class CFirmwareHeaderText {
public:
    CFirmwareHeaderText(const QStringList& paths, const QString& outputPath, PixelFormat format,
                        const FirmwareHeaderOptions& options);

    std::string Opening() const;
    // The picture's comment, macros and the array's first line; a size of
    // (0, 0) for a picture that cannot be read.
    std::string PictureStart(int index, QSize size) const;
    std::string Closing() const;

    const QStringList& Identifiers() const { return m_identifiers; }

private:
    QStringList m_names;  // file names without folders, as the comments show them
    QStringList m_identifiers;
    QString m_outputName;
    QString m_guard;
    QString m_prefix;  // of the table's type and name
    PixelFormat m_format;
    FirmwareHeaderOptions m_options;
};
