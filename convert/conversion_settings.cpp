// SPDX-License-Identifier: MIT
#include "convert/conversion_settings.h"

#include <cctype>

namespace {

// Turns the depth and the conversion options into text names and back, each Name function paired
// with a Parse function. Dithering uses one table for both directions, while a depth is compared
// with its own printed bit count. Parsing is exact, except that a colour's hex digits may be in
// either case, and unknown text gives nullopt, which leaves the choice of a default to the caller.
struct DitheringNameEntry {
    Dithering value;
    const char* name;
};
constexpr DitheringNameEntry kDitheringNames[] = {
    {Dithering::None, "none"}, {Dithering::Diffusion, "diffusion"}, {Dithering::Ordered, "ordered"}};

}  // namespace

QString DepthName(ColorDepth depth) { return QString::number(BitsPerPixel(depth)); }

std::optional<ColorDepth> ParseDepth(const QString& name)
{
    for (const ColorDepth depth : kColorDepths)
        if (name == DepthName(depth))
            return depth;
    return std::nullopt;
}

QString DitheringName(Dithering dithering)
{
    for (const auto& entry : kDitheringNames)
        if (entry.value == dithering)
            return QString::fromLatin1(entry.name);
    // Reached only by a value outside the table, which is written as the default.
    return QStringLiteral("none");
}

std::optional<Dithering> ParseDithering(const QString& name)
{
    for (const auto& entry : kDitheringNames)
        if (name == QLatin1String(entry.name))
            return entry.value;
    return std::nullopt;
}

QString ByteOrderName(ByteOrder order)
{
    return order == ByteOrder::Big ? QStringLiteral("big") : QStringLiteral("little");
}

std::optional<ByteOrder> ParseByteOrder(const QString& name)
{
    if (name == QLatin1String("little"))
        return ByteOrder::Little;
    if (name == QLatin1String("big"))
        return ByteOrder::Big;
    return std::nullopt;
}

QString BackgroundName(uint32_t rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<uint32_t> ParseBackground(const QString& text)
{
    // The length is checked first, so an empty text or a short form such as "F00" is refused
    // rather than read as 0x000F00.
    if (text.size() != 6)
        return std::nullopt;
    for (const QChar c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7F)
            return std::nullopt;
    return text.toUInt(nullptr, 16);
}
