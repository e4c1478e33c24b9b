// SPDX-License-Identifier: MIT
#include "convert/conversion_options.h"

#include <cctype>
#include <iterator>

namespace {

// In the order of the enums.
constexpr OptionValue kDitheringValues[] = {
    {"none", "不抖动"}, {"diffusion", "扩散抖动"}, {"ordered", "有序抖动"}};
constexpr OptionValue kByteOrderValues[] = {{"little", "低字节在前"}, {"big", "高字节在前"}};

template <typename Enum, size_t N>
QString NameOf(const OptionValue (&values)[N], Enum value)
{
    const auto i = static_cast<size_t>(value);
    return QString::fromLatin1(values[i < N ? i : 0].name);
}

template <typename Enum, size_t N>
std::optional<Enum> Parse(const OptionValue (&values)[N], const QString& name)
{
    for (size_t i = 0; i < N; ++i)
        if (name == QLatin1String(values[i].name))
            return static_cast<Enum>(i);
    return std::nullopt;
}

// The option's value into `options` when `parse` reads it.
template <auto Member, auto Parse>
bool SetParsed(const QString& value, ConversionOptions& options)
{
    const auto parsed = Parse(value);
    if (parsed)
        options.*Member = *parsed;
    return parsed.has_value();
}

QString GetDithering(const ConversionOptions& o) { return DitheringName(o.dithering); }
QString GetBackground(const ConversionOptions& o) { return o.background ? BackgroundName(*o.background) : QString(); }
QString GetByteOrder(const ConversionOptions& o) { return ByteOrderName(o.byteOrder); }

const ConversionOptionInfo kOptions[] = {
    {"dither", "none|diffusion|ordered", "none, diffusion or ordered",
     "16-bit dithering among the levels the module shows:\n"
     "none (default), diffusion (error diffusion) or ordered (8 x 8 pattern)",
     "抖动(仅16位):", "conversion/dithering", "", false, kDitheringValues, &GetDithering,
     &SetParsed<&ConversionOptions::dithering, &ParseDithering>},
    {"background", "RRGGBB", "a colour as six hex digits RRGGBB",
     "composites transparent pixels onto this colour (hex) before converting;\n"
     "by default their stored colour is used",
     "背景色:", "conversion/background", "背景 ", false, {}, &GetBackground,
     &SetParsed<&ConversionOptions::background, &ParseBackground>},
    {"byte-order", "little|big", "little or big",
     "byte order of the 2- and 4-byte words of the formats that have them:\n"
     "little (default, as the module takes them) or big (high byte first)",
     "16位字节顺序:", "conversion/byteOrder", "", true, kByteOrderValues, &GetByteOrder,
     &SetParsed<&ConversionOptions::byteOrder, &ParseByteOrder>},
};

}  // namespace

std::span<const ConversionOptionInfo> ConversionOptionInfos() { return kOptions; }

const ConversionOptionInfo* FindConversionOption(const QString& name)
{
    for (const ConversionOptionInfo& info : kOptions)
        if (name == QLatin1String(info.name))
            return &info;
    return nullptr;
}

QString ConversionOptionsKey(const ConversionOptions& options)
{
    QString key;
    for (const ConversionOptionInfo& info : kOptions)
        key += QLatin1String(info.name) + u'=' + info.get(options) + u';';
    return key;
}

QString DitheringName(Dithering dithering) { return NameOf(kDitheringValues, dithering); }
std::optional<Dithering> ParseDithering(const QString& name) { return Parse<Dithering>(kDitheringValues, name); }
QString ByteOrderName(ByteOrder order) { return NameOf(kByteOrderValues, order); }
std::optional<ByteOrder> ParseByteOrder(const QString& name) { return Parse<ByteOrder>(kByteOrderValues, name); }

QString BackgroundName(uint32_t rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<uint32_t> ParseBackground(const QString& text)
{
    if (text.size() != 6)
        return std::nullopt;
    for (const QChar c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F)
            return std::nullopt;
    return text.toUInt(nullptr, 16);
}
