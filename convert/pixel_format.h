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
    // Formats of bits: rows (or pages) of whole bytes, pixels packed within.
    Mono,
    MonoPages,
    I1,
    I2,
    I4,
    I8,
};

// How a picture's pixels lie in its bytes.
enum class PixelLayout {
    // Rows from the top, pixels left to right; a row of fewer than 8 bits a
    // pixel packs them most significant bits first and ends on a whole byte
    // (0 bits after its last pixel).
    Rows,
    // Pages of 8 rows from the top, in each one byte per column from the
    // left, bit 0 the page's top row; a last partial page has 0 bits below
    // the picture (the page layout of monochrome OLED and LCD controllers).
    Pages,
    // A palette of 2^bits entries of 4 bytes (B, G, R, A; entries beyond the
    // colours used are zero bytes), then the indices in Rows layout.
    Indexed,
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
    int bitsPerPixel;       // 1, 2 or 4 for formats of bits, else a multiple of 8
    ChannelBits channels;
    // The size of the word the byte order swaps, 0 when the byte order does
    // not apply (formats of single bytes).
    int wordBytes;
    // One straight-ARGB pixel into its bytes, little-endian words. For mono
    // and mono-pages the pixel's bit (grey >= 128) in the low bit of out[0];
    // for the indexed formats the colour as a palette entry (B, G, R, A).
    void (*pack)(QRgb argb, uint8_t* out);
    // One pixel's bytes (words little-endian) as the module shows it,
    // 0xAARRGGBB: alpha 0xFF for a format without alpha; a8 is black at its
    // alpha. For mono the low bit (1 white, 0 black), for the indexed
    // formats a palette entry: the reverse of pack.
    QRgb (*unpack)(const uint8_t* bytes);
    // The fast encoder of rows of `source`, null when there is none (the
    // caller converts such a picture to ARGB32 first); null for a format
    // without fast encoders, whose pixels are packed one by one.
    RowEncoder (*rowEncoder)(QImage::Format source);
    PixelLayout layout = PixelLayout::Rows;
};

// Every format, in the window's order.
std::span<const PixelFormatInfo> PixelFormats();
const PixelFormatInfo& FormatInfo(PixelFormat format);
// The formats alone, in the same order.
std::vector<PixelFormat> AllPixelFormats();

inline int BitsPerPixel(PixelFormat format) { return FormatInfo(format).bitsPerPixel; }
// The bytes of one pixel of a format of whole bytes (layout Rows, a multiple
// of 8 bits); 0 for the formats of bits, whose sizes only the picture's
// layout gives (StoredLayoutOf in pixel_encoding.h).
inline int BytesPerPixel(PixelFormat format) { return FormatInfo(format).bitsPerPixel / 8; }
// Whether every pixel is whole bytes of its own, with nothing else in the
// picture's bytes: all formats but mono, mono-pages and the indexed ones.
inline bool IsWholeBytePixels(PixelFormat format)
{
    return FormatInfo(format).layout == PixelLayout::Rows && FormatInfo(format).bitsPerPixel % 8 == 0;
}
inline bool IsIndexed(PixelFormat format) { return FormatInfo(format).layout == PixelLayout::Indexed; }
// The grey of l8 and mono: (r*19595 + g*38470 + b*7471 + 32768) >> 16.
inline uint8_t GreyOf(QRgb c)
{
    return static_cast<uint8_t>((uint32_t(qRed(c)) * 19595 + uint32_t(qGreen(c)) * 38470 + uint32_t(qBlue(c)) * 7471 +
                                 32768) >> 16);
}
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
