// SPDX-License-Identifier: MIT
// The pixel-format table, the descriptions of the conversion options and
// the geometry stage: what every encoder, writer and window list reads.
#include "convert/conversion.h"
#include "convert/geometry_stage.h"
#include "convert/module_view.h"
#include "convert/pixel_encoding.h"
#include "convert/pixel_rules.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/printers.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Compares hand-written expectations with what the format table, its lookups and the size
// arithmetic report. The parameterized rows cover the formats whose pixels fill whole bytes, and a
// local table covers those stored as bits or palette indexes. The later tests join the parts: pack
// and unpack against encoded pictures and the module view, option values through their set and get
// functions, and the plain and geometry rules under given options. The tests share no mutable
// state and can run in any order.
struct FormatRow {
    PixelFormat format;
    const char* name;
    // Null marks a format without a depth name. The test takes its other branch for such a row and
    // expects no list index and an empty DepthName.
    const char* depthName;
    const char* label;
    // The test also expects 8 times this value as the bits per pixel, so a format with pixels
    // smaller than a byte cannot be described by this struct.
    int bytes;
    // Widths in the order red, green, blue, alpha. They need not add up to the stored size: rgb666
    // has 18 channel bits in 3 bytes, and l8 lists 8, 8, 8 for its single byte.
    ChannelBits channels;
};

class PixelFormatRow : public ::testing::TestWithParam<FormatRow> {};

TEST_P(PixelFormatRow, DescribesTheFormat)
{
    const FormatRow& row = GetParam();
    const PixelFormatInfo& info = FormatInfo(row.format);
    EXPECT_EQ(info.format, row.format);
    EXPECT_STREQ(info.name, row.name);
    // EXPECT_STREQ accepts two null pointers as equal and fails on null against text, so this line
    // also holds for rows without a depth name.
    EXPECT_STREQ(info.depthName, row.depthName);
    EXPECT_EQ(QString::fromUtf8(info.label), QString::fromUtf8(row.label));
    EXPECT_EQ(BytesPerPixel(row.format), row.bytes);
    EXPECT_EQ(BitsPerPixel(row.format), 8 * row.bytes);
    EXPECT_EQ(info.channels.red, row.channels.red);
    EXPECT_EQ(info.channels.green, row.channels.green);
    EXPECT_EQ(info.channels.blue, row.channels.blue);
    EXPECT_EQ(info.channels.alpha, row.channels.alpha);
    EXPECT_EQ(PixelFormatName(row.format), QLatin1String(row.name));
    if (row.depthName) {  // a format the module takes: in the window's list and --depth
        EXPECT_EQ(ParseDepth(QLatin1String(row.depthName)), row.format);
        // PixelFormatAt answers Rgb565 for an index outside the list, so this round trip does not
        // pin the positions themselves; the test of the window's list does that with 0 and 1.
        EXPECT_EQ(PixelFormatAt(PixelFormatIndex(row.format)), row.format);
    } else {
        EXPECT_EQ(PixelFormatIndex(row.format), -1);
        EXPECT_TRUE(DepthName(row.format).isEmpty());
    }
    EXPECT_EQ(ParsePixelFormatName(QLatin1String(row.name)), row.format);
}

// The last argument names each case after its row. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a hyphenated name such as mono-pages could not be
// used here unchanged.
INSTANTIATE_TEST_SUITE_P(Table, PixelFormatRow,
                         ::testing::Values(FormatRow{PixelFormat::Rgb565, "rgb565", "16", "16位", 2, {5, 6, 5, 0}},
                                           FormatRow{PixelFormat::Rgb888, "rgb888", "24", "24位", 3, {8, 8, 8, 0}},
                                           FormatRow{PixelFormat::Bgr565, "bgr565", nullptr, "BGR565", 2, {5, 6, 5, 0}},
                                           FormatRow{PixelFormat::Bgr888, "bgr888", nullptr, "BGR888", 3, {8, 8, 8, 0}},
                                           FormatRow{PixelFormat::Rgb666, "rgb666", nullptr, "RGB666", 3, {6, 6, 6, 0}},
                                           FormatRow{PixelFormat::Rgb555, "rgb555", nullptr, "RGB555", 2, {5, 5, 5, 0}},
                                           FormatRow{PixelFormat::Rgb444, "rgb444", nullptr, "RGB444", 2, {4, 4, 4, 0}},
                                           FormatRow{PixelFormat::Rgb332, "rgb332", nullptr, "RGB332", 1, {3, 3, 2, 0}},
                                           FormatRow{PixelFormat::Argb1555, "argb1555", nullptr, "ARGB1555", 2, {5, 5, 5, 1}},
                                           FormatRow{PixelFormat::Argb4444, "argb4444", nullptr, "ARGB4444", 2, {4, 4, 4, 4}},
                                           FormatRow{PixelFormat::Argb8565, "argb8565", nullptr, "ARGB8565", 3, {5, 6, 5, 8}},
                                           FormatRow{PixelFormat::Argb8888, "argb8888", nullptr, "ARGB8888", 4, {8, 8, 8, 8}},
                                           FormatRow{PixelFormat::L8, "l8", nullptr, "L8", 1, {8, 8, 8, 0}},
                                           FormatRow{PixelFormat::A8, "a8", nullptr, "A8", 1, {8, 8, 8, 8}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PixelFormatTable, DescribesTheFormatsOfBits)
{
    struct Row {
        PixelFormat format;
        const char* name;
        int bits;
        PixelLayout layout;
        // The expected answers of HasAlpha and HasReducedChannels. The indexed formats count as
        // having alpha and as not reduced, even i1 with its single bit per pixel.
        bool alpha, dithered;
    };
    const Row rows[] = {
        {PixelFormat::Mono, "mono", 1, PixelLayout::Rows, false, true},
        {PixelFormat::MonoPages, "mono-pages", 1, PixelLayout::Pages, false, true},
        {PixelFormat::I1, "i1", 1, PixelLayout::Indexed, true, false},
        {PixelFormat::I2, "i2", 2, PixelLayout::Indexed, true, false},
        {PixelFormat::I4, "i4", 4, PixelLayout::Indexed, true, false},
        {PixelFormat::I8, "i8", 8, PixelLayout::Indexed, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PixelFormatInfo& info = FormatInfo(row.format);
        EXPECT_STREQ(info.name, row.name);
        EXPECT_EQ(ParsePixelFormatName(QLatin1String(row.name)), row.format);
        EXPECT_EQ(BitsPerPixel(row.format), row.bits);
        EXPECT_EQ(info.layout, row.layout);
        // This holds for i8 too, although its pixel is 8 bits wide: being a whole-byte format is
        // not decided by the bit count alone.
        EXPECT_FALSE(IsWholeBytePixels(row.format));
        EXPECT_EQ(HasAlpha(row.format), row.alpha);
        EXPECT_EQ(HasReducedChannels(row.format), row.dithered);
        EXPECT_EQ(info.wordBytes, 0);  // --byte-order is refused with them
        EXPECT_EQ(info.depthName, nullptr);
        EXPECT_EQ(PixelFormatIndex(row.format), -1);  // not in the window's depth list
    }
    // The formats of whole bytes keep the Rows layout.
    EXPECT_EQ(FormatInfo(PixelFormat::L8).layout, PixelLayout::Rows);
    EXPECT_TRUE(IsWholeBytePixels(PixelFormat::Rgb565));
}

TEST(StoredLayout, SizesCountPaddingPagesAndPalettes)
{
    struct Case {
        uint64_t width, height;
        PixelFormat format;
        // The size is palette + rowBytes * rows, where rows counts stored rows. For i2 at 3 x 2
        // that is 16 + 1 * 2 = 18.
        uint64_t palette, rowBytes, rows, size;
    };
    // Outside the page layout a row is width * bits rounded up to whole bytes. With pages,
    // rowBytes is the width and rows is the height divided by 8, rounded up, so 3 x 10 gives 3
    // bytes in 2 pages. The palette takes 4 bytes per possible index, from 8 for i1 to 1024 for
    // i8. A picture with a zero side has zeros throughout, even rowBytes at 5 x 0.
    const Case cases[] = {
        {3, 2, PixelFormat::Rgb565, 0, 6, 2, 12},
        {9, 2, PixelFormat::Mono, 0, 2, 2, 4},          // 9 bits: 2 bytes a row
        {8, 3, PixelFormat::Mono, 0, 1, 3, 3},
        {3, 10, PixelFormat::MonoPages, 0, 3, 2, 6},    // a page and a partial one
        {3, 8, PixelFormat::MonoPages, 0, 3, 1, 3},
        {9, 1, PixelFormat::I1, 8, 2, 1, 10},
        {3, 2, PixelFormat::I2, 16, 1, 2, 18},          // 6 bits a row
        {5, 1, PixelFormat::I2, 16, 2, 1, 18},          // 10 bits
        {3, 1, PixelFormat::I4, 64, 2, 1, 66},
        {3, 2, PixelFormat::I8, 1024, 3, 2, 1030},
        {0, 0, PixelFormat::I8, 0, 0, 0, 0},            // no pixels, no palette
        {5, 0, PixelFormat::MonoPages, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FormatInfo(c.format).name) + " " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        const std::optional<StoredLayout> layout = StoredLayoutOf(c.width, c.height, c.format);
        // Has to be an ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->paletteBytes, c.palette);
        EXPECT_EQ(layout->rowBytes, c.rowBytes);
        EXPECT_EQ(layout->rows, c.rows);
        EXPECT_EQ(ConvertedSize(c.width, c.height, c.format), c.size);
    }
    // Counts beyond 64 bits: nothing, and UINT64_MAX for the plain size.
    EXPECT_FALSE(StoredLayoutOf(UINT64_MAX, 9, PixelFormat::MonoPages).has_value());  // two pages
    // Eight rows make one page, so the size is exactly UINT64_MAX and still fits. A ninth row
    // would start a second page and double it.
    EXPECT_TRUE(StoredLayoutOf(UINT64_MAX, 8, PixelFormat::MonoPages).has_value());
    EXPECT_FALSE(CheckedConvertedSize(UINT64_MAX, UINT64_MAX, PixelFormat::Mono).has_value());
    // ConvertedSize has no way to report failure, so it saturates. A caller must treat UINT64_MAX
    // as too large, not as a real size.
    EXPECT_EQ(ConvertedSize(UINT64_MAX, 9, PixelFormat::I8), UINT64_MAX);
    // UINT64_MAX is 8 * (UINT64_MAX / 8) + 7, so the last 7 bits need one more byte. Rounding up
    // by adding 7 to the width first would wrap around to 6 and give 0 bytes.
    EXPECT_EQ(CheckedConvertedSize(UINT64_MAX, 1, PixelFormat::Mono), UINT64_MAX / 8 + 1);
}

TEST(PixelFormatTable, TheWindowListsTheModulesFormatsInTheTablesOrder)
{
    EXPECT_EQ(DepthLabels(), (QStringList{QStringLiteral("16位"), QStringLiteral("24位")}));
    EXPECT_EQ(PixelFormatAt(0), PixelFormat::Rgb565);
    EXPECT_EQ(PixelFormatAt(1), PixelFormat::Rgb888);
    // An index outside the list, below or above, falls back to the first format instead of
    // failing.
    EXPECT_EQ(PixelFormatAt(-1), PixelFormat::Rgb565);  // nothing selected
    EXPECT_EQ(PixelFormatAt(2), PixelFormat::Rgb565);
    EXPECT_FALSE(ParseDepth(QStringLiteral("rgb565")).has_value());  // --depth takes depth names only
    // Most formats have no depth name, and an empty text must not match one of those.
    EXPECT_FALSE(ParseDepth(QString()).has_value());
    EXPECT_FALSE(ParseDepth(QStringLiteral("32")).has_value());  // the export formats have no depth
    EXPECT_FALSE(ParsePixelFormatName(QStringLiteral("RGB565")).has_value());  // names are lower case
    EXPECT_FALSE(ParsePixelFormatName(QStringLiteral("16")).has_value());
}

TEST(PixelFormatTable, PackAndUnpackAgreeWithTheEncodersAndTheModuleView)
{
    // Every format's pack gives the bytes its row encoders give, and its
    // unpack what the module view shows of them (which is opaque).
    const QImage picture = conversion_fixtures::Varied(9, 4);
    for (const PixelFormat format : AllPixelFormats()) {
        if (!IsWholeBytePixels(format))
            continue;  // pixels of bits and palettes: see test_export_formats.cpp
        const PixelFormatInfo& info = FormatInfo(format);
        const QByteArray encoded = conversion_fixtures::WithRules(picture, format);
        const QImage view = ModuleView(picture, format);
        const int bytes = BytesPerPixel(format);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                // Eight bytes leave room beyond the widest format's 4; the comparison reads just
                // the first bytes of the buffer.
                uint8_t packed[8] = {};
                info.pack(picture.pixel(x, y), packed);
                // Encoded rows follow one another without padding. For rgb888, pixel (2, 1) of
                // this 9-wide picture starts at (1 * 9 + 2) * 3 = 33.
                const qsizetype at = (y * picture.width() + x) * bytes;
                EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(packed), bytes), encoded.mid(at, bytes))
                    << info.name << " " << x << ", " << y;
                // Formats with alpha may unpack to a translucent colour, so alpha is forced to 255
                // before comparing with the opaque view.
                EXPECT_EQ(info.unpack(packed) | 0xFF000000u, view.pixel(x, y)) << info.name << " " << x << ", " << y;
            }
    }
}

TEST(ChannelLevels, ReplicateAnyNumberOfBits)
{
    // 1 to 8 bits: the top level is 255 and each level repeats its bits.
    for (int bits = 1; bits <= 8; ++bits) {
        const ChannelLevels levels(bits);
        EXPECT_EQ(levels.level[0], 0) << bits;
        EXPECT_EQ(levels.level[static_cast<size_t>((1 << bits) - 1)], 255) << bits;
        // Shifting a level back down must return its index, which shows that the index sits in the
        // top bits. For 3 bits and k 5, 0xB6 >> 5 is 5.
        for (int k = 0; k < 1 << bits; ++k)
            EXPECT_EQ(levels.level[static_cast<size_t>(k)] >> (8 - bits), k) << bits << " bits, level " << k;
    }
    EXPECT_EQ(ChannelLevels(3).level[5], 0xB6);  // 101 -> 10110110
    EXPECT_EQ(ChannelLevels(2).level[1], 0x55);  // 01 -> 01010101
    EXPECT_EQ(ChannelLevels(8).level[200], 200);
}

TEST(ConversionOptionDescriptions, EachValueComesBackThroughItsDescription)
{
    QSet<QString> names, keys;
    for (const ConversionOptionInfo& info : ConversionOptionInfos()) {
        names.insert(QLatin1String(info.name));
        keys.insert(QLatin1String(info.settingsKey));
        // Compares addresses: the lookup has to return the table's own entry, not a copy.
        EXPECT_EQ(FindConversionOption(QLatin1String(info.name)), &info);
        for (const OptionValue& value : info.values) {
            // Fresh options for each value, so that get cannot report something left by an earlier
            // set.
            ConversionOptions options;
            ASSERT_TRUE(info.set(QLatin1String(value.name), options)) << info.name << " " << value.name;
            EXPECT_EQ(info.get(options), QLatin1String(value.name));
            // A flag is given without a value; its two are off and on.
            EXPECT_TRUE(IsFlag(info) ||
                        QString::fromLatin1(info.valueName).split(u'|').contains(QLatin1String(value.name)));
        }
        ConversionOptions untouched;
        EXPECT_FALSE(info.set(QStringLiteral("nonsense"), untouched)) << info.name;
        EXPECT_EQ(untouched, ConversionOptions()) << "a refused value changes nothing";
    }
    EXPECT_EQ(names, (QSet<QString>{QStringLiteral("dither"), QStringLiteral("background"), QStringLiteral("byte-order"),
                                    QStringLiteral("rotate"), QStringLiteral("mirror"), QStringLiteral("auto-orient")}));
    // Two options sharing a settings key would make this set smaller than the set of names.
    EXPECT_EQ(keys.size(), names.size());
    EXPECT_EQ(FindConversionOption(QStringLiteral("depth")), nullptr);  // the format is no option
    ConversionOptions white;
    // A colour is given as bare hex digits, without a prefix.
    ASSERT_TRUE(FindConversionOption(QStringLiteral("background"))->set(QStringLiteral("ffffff"), white));
    EXPECT_EQ(white.background, std::optional<uint32_t>(0xFFFFFF));
}

TEST(ConversionOptionDescriptions, TheKeyTellsEveryOptionApart)
{
    using conversion_fixtures::Settings;
    // The first entry is the default. Black is listed beside it because a background of 0x000000
    // must not share a key with having no background.
    const ConversionOptions options[] = {
        ConversionOptions(),
        Settings(PixelFormat::Rgb565, Dithering::Diffusion).options,
        Settings(PixelFormat::Rgb565, Dithering::Ordered).options,
        Settings(PixelFormat::Rgb565, Dithering::None, 0x000000).options,
        Settings(PixelFormat::Rgb565, Dithering::None, 0xFFFFFF).options,
        Settings(PixelFormat::Rgb565, Dithering::None, std::nullopt, ByteOrder::Big).options,
        conversion_fixtures::Turned(Rotation::Cw90),
        conversion_fixtures::Turned(Rotation::Cw270),
        conversion_fixtures::Turned(Rotation::None, Mirror::Vertical),
        conversion_fixtures::Turned(Rotation::None, Mirror::None, true),
    };
    QSet<QString> keys;
    for (const ConversionOptions& o : options)
        keys.insert(ConversionOptionsKey(o));
    // The set drops duplicates, so two options with the same key would leave fewer entries than
    // the array has.
    EXPECT_EQ(keys.size(), static_cast<qsizetype>(std::size(options)));
    // Pins the exact text, including the order of the options and the empty value for an unset
    // background.
    EXPECT_EQ(ConversionOptionsKey(ConversionOptions()),
              QStringLiteral("dither=none;background=;byte-order=little;rotate=0;mirror=none;auto-orient=off;"));
}

TEST(Conversion, IsPlainReadsTheFormatsRow)
{
    using conversion_fixtures::Settings;
    EXPECT_TRUE(Conversion(PixelFormat::Rgb565).IsPlain());
    EXPECT_FALSE(Settings(PixelFormat::Rgb565, Dithering::Ordered).IsPlain());
    EXPECT_TRUE(Settings(PixelFormat::Rgb888, Dithering::Ordered).IsPlain());  // 8-bit channels: no dithering
    EXPECT_FALSE(Settings(PixelFormat::Rgb565, Dithering::None, std::nullopt, ByteOrder::Big).IsPlain());
    EXPECT_TRUE(Settings(PixelFormat::Rgb888, Dithering::None, std::nullopt, ByteOrder::Big).IsPlain());  // no words
    // A background makes a conversion non-plain even at 8 bits per channel, where dithering and
    // byte order have no effect.
    EXPECT_FALSE(Settings(PixelFormat::Rgb888, Dithering::None, 0x123456).IsPlain());
    // ForModule drops the export's byte order, which leaves the default conversion of the same
    // format.
    EXPECT_EQ(Settings(PixelFormat::Rgb565, Dithering::None, std::nullopt, ByteOrder::Big).ForModule(),
              Conversion(PixelFormat::Rgb565));
}

TEST(GeometryStage, KeepsEveryPictureAsDecoded)
{
    const QImage picture = conversion_fixtures::Varied(5, 3);
    // ApplyGeometry works in place, so it gets a copy. QImage detaches on writing, which keeps the
    // original intact for the comparison.
    QImage through = picture;
    ApplyGeometry(through, ConversionOptions());
    EXPECT_EQ(through, picture);
    EXPECT_EQ(StoredSize(QSize(5, 3), ConversionOptions()), QSize(5, 3));
    EXPECT_EQ(StoredSize(QSize(0, 0), ConversionOptions()), QSize(0, 0));
    EXPECT_EQ(ModuleView(picture, PixelFormat::Rgb565).size(), StoredSize(picture.size(), ConversionOptions()));
    // A picture that cannot be read gives 0 x 0, which differs from a default-constructed QSize of
    // -1 x -1.
    EXPECT_EQ(StoredPictureSize(QStringLiteral("/nonexistent/picture.png"), ConversionOptions()), QSize(0, 0));
}

}  // namespace
