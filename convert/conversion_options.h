// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

// How pictures become pixels, whatever the target format. Every field at
// its default gives the plain conversion: the stored colour of every pixel
// cut to the format's bits, words stored low byte first.

// Dithering among the levels a channel of fewer than 8 bits shows.
enum class Dithering { None, Diffusion, Ordered };

// Byte order of multi-byte words in exported files. The module itself takes
// little-endian only, so downloads always use Little.
enum class ByteOrder { Little, Big };

// Quarter turns clockwise, for a module mounted other than upright.
enum class Rotation { None, Cw90, Cw180, Cw270 };

// A mirror after the turn, in the turned picture's axes: horizontal swaps
// left and right, vertical top and bottom.
enum class Mirror { None, Horizontal, Vertical };

struct ConversionOptions {
    Dithering dithering = Dithering::None;
    // Transparent pixels composited onto this colour (0xRRGGBB); none keeps
    // the stored colour.
    std::optional<uint32_t> background;
    ByteOrder byteOrder = ByteOrder::Little;
    Rotation rotation = Rotation::None;
    Mirror mirror = Mirror::None;
    // Each picture first turned as its EXIF orientation says (as photo
    // viewers show it), before the rotation and the mirror.
    bool autoOrient = false;

    bool operator==(const ConversionOptions&) const = default;
};

// One value of an option with a fixed set: its name and the window's label.
struct OptionValue {
    const char* name;
    const char* label;
};

// One option, described once for the command line (name, values, help,
// usage error), the settings file (key), the window (label, value labels,
// status words) and the thumbnail cache key.
struct ConversionOptionInfo {
    const char* name;         // "dither": --dither
    const char* valueName;    // "none|diffusion|ordered", as help and completion show it;
                              // empty for a flag (see IsFlag)
    const char* expected;     // "none, diffusion or ordered", for the usage error
    const char* help;         // the command line's help text
    const char* label;        // the conversion dialog's label
    const char* settingsKey;  // "conversion/dithering"
    const char* statusPrefix; // before the value in the status text: "背景 "
    bool exportsOnly;         // the module takes its default only (byte order)
    std::span<const OptionValue> values;  // empty for a free value (a colour)
    // The value's name, empty for none (no background).
    QString (*get)(const ConversionOptions& options);
    // Takes `value`; false when it is not one of the option's values.
    bool (*set)(const QString& value, ConversionOptions& options);
    // Turns or mirrors the pictures, so that it changes their sizes (and the
    // index, which lists sizes only, takes it too).
    bool geometry = false;
};

// Whether the option is a flag: given on the command line without a value,
// which means its second value ("on"); the settings file and the window
// know its two values, "off" (the default) and "on".
bool IsFlag(const ConversionOptionInfo& info);
// The value a flag stands for when given: "on".
QString FlagOnValue(const ConversionOptionInfo& info);

// Every option, in the order the help, the dialog and the status text list
// them.
std::span<const ConversionOptionInfo> ConversionOptionInfos();
// The option named `name` ("dither"), null for none.
const ConversionOptionInfo* FindConversionOption(const QString& name);

// The options as one text, each "name=value;", for keys of caches.
QString ConversionOptionsKey(const ConversionOptions& options);

// Names as the command line, the settings file and the window use them:
// "none", "diffusion", "ordered"; "little", "big"; "RRGGBB" (hex digits).
QString DitheringName(Dithering dithering);
std::optional<Dithering> ParseDithering(const QString& name);
QString ByteOrderName(ByteOrder order);
std::optional<ByteOrder> ParseByteOrder(const QString& name);
QString BackgroundName(uint32_t rgb);
std::optional<uint32_t> ParseBackground(const QString& text);
// "0", "90", "180", "270"; "none", "horizontal", "vertical".
QString RotationName(Rotation rotation);
std::optional<Rotation> ParseRotation(const QString& name);
QString MirrorName(Mirror mirror);
std::optional<Mirror> ParseMirror(const QString& name);
