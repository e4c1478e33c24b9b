// SPDX-License-Identifier: MIT
#include "convert/conversion_options.h"

#include <QCoreApplication>
#include <cctype>
#include <iterator>

namespace {

// In the order of the enums.
constexpr OptionValue kDitheringValues[] = {
    {"none", QT_TRANSLATE_NOOP("convert", "不抖动")}, {"diffusion", QT_TRANSLATE_NOOP("convert", "扩散抖动")}, {"ordered", QT_TRANSLATE_NOOP("convert", "有序抖动")}};
// QT_TRANSLATE_NOOP only marks a label for the translation tools and leaves the source text in the
// table, so code that shows a label has to translate it in the "convert" context.
constexpr OptionValue kByteOrderValues[] = {{"little", QT_TRANSLATE_NOOP("convert", "低字节在前")}, {"big", QT_TRANSLATE_NOOP("convert", "高字节在前")}};
// Position 1 is "90" here and Cw90 in the enum; a value inserted in the middle has to go to the
// same place in both.
constexpr OptionValue kRotationValues[] = {{"0", QT_TRANSLATE_NOOP("convert", "不旋转")},
                                           {"90", QT_TRANSLATE_NOOP("convert", "顺时针90°")},
                                           {"180", QT_TRANSLATE_NOOP("convert", "旋转180°")},
                                           {"270", QT_TRANSLATE_NOOP("convert", "顺时针270°")}};
constexpr OptionValue kMirrorValues[] = {{"none", QT_TRANSLATE_NOOP("convert", "不镜像")},
                                         {"horizontal", QT_TRANSLATE_NOOP("convert", "左右镜像")},
                                         {"vertical", QT_TRANSLATE_NOOP("convert", "上下镜像")}};
// A flag's values: off, then on.
constexpr OptionValue kAutoOrientValues[] = {{"off", QT_TRANSLATE_NOOP("convert", "不按照片方向转正")},
                                             {"on", QT_TRANSLATE_NOOP("convert", "按照片方向转正")}};

// The enum value is itself the index into the table, so nothing is searched; N is deduced from the
// array and follows its length.
template <typename Enum, size_t N>
QString NameOf(const OptionValue (&values)[N], Enum value)
{
    const auto i = static_cast<size_t>(value);
    // A negative value becomes a huge size_t, so one comparison covers both ends. Out of range
    // gives the first name: a Mirror of 7 is written as "none".
    return QString::fromLatin1(values[i < N ? i : 0].name);
}

// The inverse of NameOf: the position of the matching name, cast to Enum. The match is exact, so
// "Big" or an empty text gives nullopt.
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
    // Member and parser are template arguments, so each instance is a plain function whose address
    // fits the table's `set` pointer. Refused text leaves the options as they were.
    const auto parsed = Parse(value);
    if (parsed)
        options.*Member = *parsed;
    return parsed.has_value();
}

QString GetDithering(const ConversionOptions& o) { return DitheringName(o.dithering); }
// No background is written as an empty text, which ParseBackground refuses: `set` can choose a
// colour but not clear one, so "none" has to come from options that never had one.
QString GetBackground(const ConversionOptions& o) { return o.background ? BackgroundName(*o.background) : QString(); }
QString GetByteOrder(const ConversionOptions& o) { return ByteOrderName(o.byteOrder); }
QString GetRotation(const ConversionOptions& o) { return RotationName(o.rotation); }
QString GetMirror(const ConversionOptions& o) { return MirrorName(o.mirror); }
// The bool is the index: false is 0, "off", and true is 1, "on".
QString GetAutoOrient(const ConversionOptions& o) { return NameOf(kAutoOrientValues, static_cast<int>(o.autoOrient)); }
bool SetAutoOrient(const QString& value, ConversionOptions& o)
{
    // There is no enum for a flag, so the bare position is parsed, 0 or 1, and turned into the
    // bool below.
    const std::optional<int> on = Parse<int>(kAutoOrientValues, value);
    if (on)
        o.autoOrient = *on != 0;
    return on.has_value();
}

// Rows are filled by position, in the order of ConversionOptionInfo's fields; a row that stops
// before the last one gets geometry false. The background has no value list because it takes any
// six hex digits. Names and row order also shape the text of ConversionOptionsKey, so changing
// either changes the keys.
const ConversionOptionInfo kOptions[] = {
    {"dither", "none|diffusion|ordered", "none, diffusion or ordered",
     "dithering among the levels of a format of fewer than 8 bits a channel\n"
     "(rgb565, rgb444, mono, ...): none (default), diffusion (error diffusion)\n"
     "or ordered (8 x 8 pattern); not for the indexed formats",
     QT_TRANSLATE_NOOP("convert", "抖动(仅16位):"), "conversion/dithering", "", false, kDitheringValues, &GetDithering,
     &SetParsed<&ConversionOptions::dithering, &ParseDithering>},
    {"background", "RRGGBB", "a colour as six hex digits RRGGBB",
     "composites transparent pixels onto this colour (hex) before converting;\n"
     "by default their stored colour is used",
     QT_TRANSLATE_NOOP("convert", "背景色:"), "conversion/background", QT_TRANSLATE_NOOP("convert", "背景 "), false, {}, &GetBackground,
     &SetParsed<&ConversionOptions::background, &ParseBackground>},
    {"byte-order", "little|big", "little or big",
     "byte order of the 2- and 4-byte words of the formats that have them:\n"
     "little (default, as the module takes them) or big (high byte first)",
     QT_TRANSLATE_NOOP("convert", "16位字节顺序:"), "conversion/byteOrder", "", true, kByteOrderValues, &GetByteOrder,
     &SetParsed<&ConversionOptions::byteOrder, &ParseByteOrder>},
    {"rotate", "0|90|180|270", "0, 90, 180 or 270",
     "turns each picture clockwise by so many degrees: with 90 the first row stored\n"
     "is the picture's first column read from the bottom up, so that a landscape\n"
     "picture fills a module mounted in portrait; 0 by default",
     QT_TRANSLATE_NOOP("convert", "旋转:"), "conversion/rotation", "", false, kRotationValues, &GetRotation,
     &SetParsed<&ConversionOptions::rotation, &ParseRotation>, true},
    {"mirror", "none|horizontal|vertical", "none, horizontal or vertical",
     "mirrors each picture after the turn, in the turned picture's axes: horizontal\n"
     "swaps left and right, vertical top and bottom; none by default",
     QT_TRANSLATE_NOOP("convert", "镜像:"), "conversion/mirror", "", false, kMirrorValues, &GetMirror,
     &SetParsed<&ConversionOptions::mirror, &ParseMirror>, true},
    {"auto-orient", "", "",
     "first turns each picture as its EXIF orientation says, upright as photo viewers\n"
     "show it (photos from phones and cameras); by default the stored pixels as they lie",
     QT_TRANSLATE_NOOP("convert", "按照片方向自动转正"), "conversion/autoOrient", "", false, kAutoOrientValues,
     &GetAutoOrient, &SetAutoOrient, true},
};

}  // namespace

// The span views a static table, so it and the pointers from FindConversionOption stay valid
// without being owned.
std::span<const ConversionOptionInfo> ConversionOptionInfos() { return kOptions; }

const ConversionOptionInfo* FindConversionOption(const QString& name)
{
    for (const ConversionOptionInfo& info : kOptions)
        if (name == QLatin1String(info.name))
            return &info;
    return nullptr;
}

// Both tests count: byte-order has two values as well, but its value name "little|big" shows that
// it takes one.
bool IsFlag(const ConversionOptionInfo& info) { return *info.valueName == '\0' && info.values.size() == 2; }

QString FlagOnValue(const ConversionOptionInfo& info)
{
    // values[1] is read only once IsFlag has confirmed two entries; the background's empty list is
    // never indexed.
    return IsFlag(info) ? QString::fromLatin1(info.values[1].name) : QString();
}

QString ConversionOptionsKey(const ConversionOptions& options)
{
    QString key;
    // Defaults are written too, so equal options give equal keys:
    // "dither=none;background=;byte-order=little;rotate=0;mirror=none;auto-orient=off;" for the
    // plain ones.
    for (const ConversionOptionInfo& info : kOptions)
        key += QLatin1String(info.name) + u'=' + info.get(options) + u';';
    return key;
}

QString DitheringName(Dithering dithering) { return NameOf(kDitheringValues, dithering); }
std::optional<Dithering> ParseDithering(const QString& name) { return Parse<Dithering>(kDitheringValues, name); }
QString ByteOrderName(ByteOrder order) { return NameOf(kByteOrderValues, order); }
std::optional<ByteOrder> ParseByteOrder(const QString& name) { return Parse<ByteOrder>(kByteOrderValues, name); }
QString RotationName(Rotation rotation) { return NameOf(kRotationValues, rotation); }
std::optional<Rotation> ParseRotation(const QString& name) { return Parse<Rotation>(kRotationValues, name); }
QString MirrorName(Mirror mirror) { return NameOf(kMirrorValues, mirror); }
std::optional<Mirror> ParseMirror(const QString& name) { return Parse<Mirror>(kMirrorValues, name); }

QString BackgroundName(uint32_t rgb)
{
    // The mask drops bits above the colour, which would make more than six digits and be refused
    // by ParseBackground. Zero padding keeps the length: 0x00FF00 gives "00FF00", not "FF00".
    return QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<uint32_t> ParseBackground(const QString& text)
{
    if (text.size() != 6)
        return std::nullopt;
    // toUInt would also take a sign, spaces or a "0x" prefix, so each character has to be a hex
    // digit first. The 0x7F bound keeps the answer for accented characters independent of the C
    // locale.
    for (const QChar c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F)
            return std::nullopt;
    // Six checked digits are at most 0xFFFFFF, so the conversion cannot fail or overflow and needs
    // no ok flag.
    return text.toUInt(nullptr, 16);
}
