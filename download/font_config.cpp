// SPDX-License-Identifier: MIT
#include "download/font_config.h"

#include <QFile>
#include <QFileInfo>
#include <climits>
#include <iconv.h>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace {

bool IsCSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The encoding named by the XML declaration, lower case; empty when none.
std::string DeclaredEncoding(const QByteArray& xml)
{
    if (!xml.startsWith("<?xml"))
        return {};
    const qsizetype end = xml.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArray decl = xml.left(end);
    qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    // XML white space may stand on either side of the '='.
    const auto skipSpace = [&] {
        while (at < decl.size() && (decl[at] == ' ' || decl[at] == '\t' || decl[at] == '\r' || decl[at] == '\n'))
            ++at;
    };
    at += 8;
    skipSpace();
    if (at >= decl.size() || decl[at] != '=')
        return {};
    ++at;
    skipSpace();
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\''))
        return {};
    const char quote = decl[at++];
    const qsizetype close = decl.indexOf(quote, at);
    if (close < 0)
        return {};
    return decl.mid(at, close - at).toLower().toStdString();
}

bool IsChineseEncoding(const std::string& name)
{
    return name == "gb2312" || name == "gbk" || name == "gb18030" || name == "cp936" || name == "windows-936" ||
           name == "x-gbk" || name == "euc-cn";
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Configuration files made on Chinese desktops are often GBK; the parser
// reads only Unicode and Latin-1, so such a file is turned into UTF-8 first.
bool GbkToUtf8(const QByteArray& in, QByteArray& out)
{
    iconv_t raw = iconv_open("UTF-8", "GB18030");
    if (raw == reinterpret_cast<iconv_t>(-1))
        return false;
    std::unique_ptr<void, IconvCloser> cd(raw);
    out.resize(in.size() * 2 + 4);
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    if (iconv(raw, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
        return false;
    out.resize(out.size() - static_cast<qsizetype>(dstLeft));
    return true;
}

uint8_t LowByte(const pugi::xml_attribute& attribute)
{
    return static_cast<uint8_t>(static_cast<unsigned>(CrtToInt(QString::fromUtf8(attribute.value()))) & 0xFF);
}

}  // namespace

int CrtToInt(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && IsCSpace(text[i].unicode()))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

QString FontFilePath(const QString& folder, const QString& fileValue)
{
    QString relative = fileValue;
    relative.replace(u'\\', u'/');
    return folder + u'/' + relative;
}

bool ParseFontConfig(const QByteArray& xml, const QString& folder, std::vector<FontSpec>& fonts)
{
    fonts.clear();
    QByteArray converted;
    const QByteArray* text = &xml;
    if (IsChineseEncoding(DeclaredEncoding(xml))) {
        if (!GbkToUtf8(xml, converted))
            return false;
        text = &converted;
    }
    pugi::xml_document doc;
    // The default options leave document type declarations unparsed, so no
    // entity is ever defined, expanded or fetched.
    const pugi::xml_parse_result result =
        doc.load_buffer(text->constData(), static_cast<size_t>(text->size()), pugi::parse_default, pugi::encoding_auto);
    if (!result)
        return false;
    int roots = 0;
    for (const pugi::xml_node& child : doc.children())
        roots += child.type() == pugi::node_element;
    if (roots != 1)
        return false;

    const pugi::xpath_node_set nodes = doc.select_nodes("//font");
    fonts.reserve(nodes.size());
    for (const pugi::xpath_node& found : nodes) {
        const pugi::xml_node node = found.node();
        FontSpec spec;
        if (const pugi::xml_attribute a = node.attribute("type"))
            spec.type = LowByte(a);
        if (const pugi::xml_attribute a = node.attribute("width"))
            spec.width = LowByte(a);
        if (const pugi::xml_attribute a = node.attribute("height"))
            spec.height = LowByte(a);
        if (const pugi::xml_attribute a = node.attribute("file")) {
            spec.hasFile = true;
            spec.path = FontFilePath(folder, QString::fromUtf8(a.value()));
        }
        fonts.push_back(std::move(spec));
    }
    return true;
}

bool ReadFontConfig(const QString& configPath, std::vector<FontSpec>& fonts)
{
    fonts.clear();
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray xml = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return ParseFontConfig(xml, QFileInfo(configPath).path(), fonts);
}
