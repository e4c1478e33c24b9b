// SPDX-License-Identifier: MIT
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The pixel formats pictures are converted to. The value is only a name:
// the window's order, sizes, channel bits and encoders all come from the
// format's row of the table (FormatInfo).
enum class PixelFormat {
    Rgb565,
    Rgb888,
    // Export formats for other panels; the module takes only the two above.
    Bgr565,
    Bgr888,
    Rgb666,
    Rgb555,
    Rgb444,
    Rgb332,
    Argb1555,
    Argb4444,
    Argb8565,
    Argb8888,
    L8,
    A8,
};

struct PixelCodes;

// One row of `width` pixels from `row` into `out` (width × bytes per pixel).
// `codes` is read by the 8-bit source formats only.
using RowEncoder = void (*)(const uchar* row, int width, const PixelCodes& codes, uint8_t* out);

// The bits each channel keeps: levels are those bits expanded back to 8 by
// bit replication; 8 bits keep the channel as it is.
struct ChannelBits {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 0;
};

struct PixelFormatInfo {
    PixelFormat format;
    const char* name;       // "rgb565": as files and the command line name it
    // "16": the --depth value and the settings file's form; null for a
    // format the module does not take, which the window's depth list and
    // --depth leave out.
    const char* depthName;
    const char* label;      // as the window's colour-depth list shows it
    int bitsPerPixel;       // a multiple of 8 for formats of whole bytes
    ChannelBits channels;
    // The size of the word the byte order swaps, 0 when the byte order does
    // not apply (formats of single bytes).
    int wordBytes;
    // One straight-ARGB pixel into its bytes, little-endian words.
    void (*pack)(QRgb argb, uint8_t* out);
    // One pixel's bytes (words little-endian) as the module shows it,
    // 0xAARRGGBB: alpha 0xFF for a format without alpha; a8 is black at its
    // alpha.
    QRgb (*unpack)(const uint8_t* bytes);
    // The fast encoder of rows of `source`, null when there is none (the
    // caller converts such a picture to ARGB32 first); null for a format
    // without fast encoders, whose pixels are packed one by one.
    RowEncoder (*rowEncoder)(QImage::Format source);
};

// Every format, in the window's order.
std::span<const PixelFormatInfo> PixelFormats();
const PixelFormatInfo& FormatInfo(PixelFormat format);
// The formats alone, in the same order.
std::vector<PixelFormat> AllPixelFormats();

inline int BitsPerPixel(PixelFormat format) { return FormatInfo(format).bitsPerPixel; }
inline int BytesPerPixel(PixelFormat format) { return FormatInfo(format).bitsPerPixel / 8; }
// Whether any channel keeps fewer than 8 bits: only then dithering applies.
bool HasReducedChannels(PixelFormat format);

// The format at `index` of the window's colour-depth list (the formats the
// module takes, in the table's order); an index outside it (a list with
// nothing selected) is the first format.
PixelFormat PixelFormatAt(int index);
int PixelFormatIndex(PixelFormat format);

// "rgb565", "rgb888", ...
QString PixelFormatName(PixelFormat format);
// The format of a name ("argb4444"), for --format.
std::optional<PixelFormat> ParsePixelFormatName(const QString& name);
QStringList PixelFormatNames();
// Whether the format keeps an alpha channel.
inline bool HasAlpha(PixelFormat format) { return FormatInfo(format).channels.alpha > 0; }
// The window's colour-depth list: the labels of the formats the module takes.
QStringList DepthLabels();
// The --depth and settings names "16", "24"; empty for a format the module
// does not take.
QString DepthName(PixelFormat format);
std::optional<PixelFormat> ParseDepth(const QString& name);
