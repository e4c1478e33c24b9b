// SPDX-License-Identifier: MIT
#include "convert/picture_index_reader.h"

#include "convert/bounded_read.h"

#include <cstring>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace {

// Reads a picture index back into numbers, from a file or from bytes in memory. ReadPictureIndex
// loads the file under a size bound and hands the bytes to ParsePictureIndex, which has pugixml
// build a tree and walks its Image elements. Attribute fetches each value, has Decimal or Address
// convert it and words the error; both converters end in Number, which takes plain digits that fit
// 32 bits. The index is cleared at the start and again at a bad picture, so a failure leaves
// nothing in it.
std::optional<uint32_t> Number(std::string_view text, int base)
{
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        // Stays -1 for a sign, a space or a letter outside the base, so "+5" and " 5" are refused.
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        // Tested after each digit, so the value is within 32 bits before the next multiplication
        // and the 64-bit product cannot overflow, however long the text. 4294967295 passes;
        // 4294967296 fails at its last digit.
        if (value > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

// "0X00B00000" as the index writes it.
std::optional<uint32_t> Address(std::string_view text)
{
    // The length is tested before the characters are read, and three is the least that leaves a
    // digit after the prefix: "0X" alone is refused, "0X0" is zero.
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'X' && text[1] != 'x'))
        return std::nullopt;
    return Number(text.substr(2), 16);
}

std::optional<uint32_t> Decimal(std::string_view text) { return Number(text, 10); }

// The attribute `name` of `node` read by `read`; sets `error` when it is
// missing or bad.
template <typename Read>
std::optional<uint32_t> Attribute(const pugi::xml_node& node, const char* name, Read read, const QString& where,
                                  QString& error)
{
    // pugixml returns an empty handle for a missing attribute, which tests as false; that is how
    // the two messages below are told apart.
    const pugi::xml_attribute a = node.attribute(name);
    const std::optional<uint32_t> value = a ? read(std::string_view(a.value())) : std::nullopt;
    if (!value)
        error = a ? QStringLiteral("%1 has a bad %2 \"%3\"").arg(where, QLatin1String(name), QString::fromUtf8(a.value()))
                  : QStringLiteral("%1 has no %2").arg(where, QLatin1String(name));
    return value;
}

}  // namespace

bool ParsePictureIndex(const QByteArray& xml, PictureIndex& index, QString& error)
{
    index = {};
    pugi::xml_document doc;
    // The index is GBK; only its ASCII attributes are read, and Latin-1 takes
    // every byte, so a file name in Chinese cannot make it unreadable. The
    // default options leave document type declarations unparsed.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size()),
                                                          pugi::parse_default, pugi::encoding_latin1);
    if (!parsed) {
        error = QStringLiteral("not well-formed XML at byte %1: %2")
                    .arg(QString::number(parsed.offset), QString::fromUtf8(parsed.description()));
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    // The comparison is exact, so "images" is refused.
    if (std::string_view(root.name()) != "Images") {
        error = QStringLiteral("the root element is not Images");
        return false;
    }
    const std::optional<uint32_t> base = Attribute(root, "BaseAddress", Address, QStringLiteral("Images"), error);
    if (!base)
        return false;
    index.baseAddress = *base;
    int line = 0;
    for (const pugi::xml_node& node : root.children("Image")) {
        // Messages count the Image elements from 0 by their place in the file, whatever their ID
        // says.
        const QString where = QStringLiteral("Image %1").arg(line++);
        IndexedPicture picture;
        const std::optional<uint32_t> id = Attribute(node, "ID", Decimal, where, error);
        // Each attribute is read only when the one before it was good. `error` thus keeps the
        // first problem found, and the test of `offset` below covers all four.
        const std::optional<uint32_t> width = id ? Attribute(node, "Width", Decimal, where, error) : std::nullopt;
        const std::optional<uint32_t> height = width ? Attribute(node, "Height", Decimal, where, error) : std::nullopt;
        const std::optional<uint32_t> offset = height ? Attribute(node, "OffsetAddress", Address, where, error) : std::nullopt;
        if (!offset) {
            index = {};  // nothing of a refused index is used
            return false;
        }
        // Decimal has accepted this text, so it holds digits only. It is kept as text, so "007"
        // keeps its zeros; IDs are not compared, and pictures with equal ones are all listed.
        picture.id = QString::fromLatin1(node.attribute("ID").value());
        picture.width = *width;
        picture.height = *height;
        picture.offset = *offset;
        index.pictures.push_back(picture);
    }
    // An index without any Image element is accepted and gives an empty list.
    return true;
}

bool ReadPictureIndex(const QString& path, PictureIndex& index, QString& error)
{
    index = {};
    QByteArray xml;
    // XML holds no NUL byte: a device such as /dev/zero is refused at once.
    const auto noNul = [](const char* data, qsizetype size, qint64 offset) {
        // The data is one block of the file and `offset` is where that block starts: a NUL in the
        // third place of a block at 4096 is reported at byte 4098. An empty string means nothing
        // was found.
        const void* nul = std::memchr(data, 0, static_cast<size_t>(size));
        return nul ? QStringLiteral("not an index: a NUL byte at byte %1")
                         .arg(offset + (static_cast<const char*>(nul) - data))
                   : QString();
    };
    if (!ReadBoundedFile(path, kMaxListFileBytes, xml, error, noNul))
        return false;
    return ParsePictureIndex(xml, index, error);
}
