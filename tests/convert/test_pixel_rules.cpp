// SPDX-License-Identifier: MIT
#include "convert/module_view.h"
#include "convert/pixel_encoding.h"
#include "convert/pixel_rules.h"
#include "convert/raw_export.h"
#include "tests/common/case_name.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using conversion_fixtures::Settings;
using namespace export_fixtures;

namespace {

// The picture encoded row by row through the rules, whatever the settings
// (no plain fast path), with a guard byte behind the buffer.
QByteArray ThroughRules(const QImage& image, const Conversion& settings)
{
    const QImage argb = AsStraightArgb(image);
    const qsizetype rowBytes = argb.width() * BytesPerPixel(settings.format);
    QByteArray out(rowBytes * argb.height() + 1, '\xAA');
    CPixelRules rules(settings, argb.width());
    for (int y = 0; y < argb.height(); ++y)
        rules.EncodeRow(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), y,
                        reinterpret_cast<uint8_t*>(out.data()) + rowBytes * y);
    EXPECT_EQ(out.back(), '\xAA') << "wrote past the picture";
    out.chop(1);
    return out;
}

QByteArray Plain(const QImage& image, PixelFormat depth)
{
    QByteArray out(static_cast<qsizetype>(ConvertedSize(image.width(), image.height(), depth)), '\0');
    EncodeImage(image, depth, reinterpret_cast<uint8_t*>(out.data()));
    return out;
}

TEST(ChannelLevels, AreTheBitsReplicatedToEightBits)
{
    const ChannelLevels five(5), six(6);
    EXPECT_EQ(five.level[0], 0);
    EXPECT_EQ(five.level[1], 8);     // 00001 -> 00001000
    EXPECT_EQ(five.level[12], 99);   // 01100 -> 01100011
    EXPECT_EQ(five.level[16], 132);  // 10000 -> 10000100
    EXPECT_EQ(five.level[31], 255);
    EXPECT_EQ(six.level[1], 4);      // 000001 -> 00000100
    EXPECT_EQ(six.level[31], 125);   // 011111 -> 01111101
    EXPECT_EQ(six.level[32], 130);   // 100000 -> 10000010
    EXPECT_EQ(six.level[63], 255);
    // 103 lies halfway between 99 and 107: the lower level.
    EXPECT_EQ(five.nearest[103], 12);
    EXPECT_EQ(five.nearest[104], 13);
    EXPECT_EQ(five.below[106], 12);
    EXPECT_EQ(five.below[107], 13);
    EXPECT_EQ(six.nearest[128], 32);  // 125 is 3 away, 130 is 2
}

struct FixtureCase {
    const char* name;
    Conversion settings;
    QImage picture;
    QByteArray bytes;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

class PixelRulesFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(PixelRulesFixture, GivesTheBytesWorkedOutByHand)
{
    EXPECT_EQ(ThroughRules(GetParam().picture, GetParam().settings), GetParam().bytes);
    std::vector<uint8_t> buffer(static_cast<size_t>(GetParam().bytes.size()));
    EncodeImage(GetParam().picture, GetParam().settings, buffer.data());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer.data()), GetParam().bytes.size()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PixelRulesFixture,
    ::testing::Values(
        // R 102, G 127, B 0 everywhere. Red levels 99 (k 12) and 107 (k 13),
        // green 125 (k 31) and 130 (k 32). e = error received (1/16 units),
        // v = c + floor((e + 8) / 16), d = v - level.
        // Row 0, left to right:
        //  (0,0) R e 0, v 102 -> 99, d 3: (1,0) +21, (0,1) +15, (1,1) +3.
        //        G e 0, v 127 -> 125, d 2: (1,0) +14, (0,1) +10, (1,1) +2.
        //  (1,0) R e 21, v 103, halfway -> 99, d 4: (0,1) +12 = 27, (1,1) +20 = 23.
        //        G e 14, v 128 -> 130, d -2: (0,1) -6 = 4, (1,1) -10 = -8.
        // Row 1, right to left:
        //  (1,1) R e 23, v 103 -> 99, d 4: (0,1) +28 = 55.
        //        G e -8, v 127 -> 125, d 2: (0,1) +14 = 18.
        //  (0,1) R e 55, v 105 -> 107.  G e 18, v 128 -> 130.
        // (r, g): (12, 31) 0x63E0, (12, 32) 0x6400 / (13, 32) 0x6C00, (12, 31) 0x63E0. Without the
        // serpentine (0,1) would come first: R e 27, v 104 -> 107, and (1,1) then v 102 -> 99.
        FixtureCase{"DiffusionSerpentine", Settings(PixelFormat::Rgb565, Dithering::Diffusion),
                    Picture(2, 2, {0xFF667F00, 0xFF667F00, 0xFF667F00, 0xFF667F00}),
                    Bytes({0xE0, 0x63, 0x00, 0x64, 0x00, 0x6C, 0xE0, 0x63})},
        // Red 251, 255 / 102, 255 (green and blue 0, on a level).
        //  (0,0) e 0, v 251, halfway 247 / 255 -> 247 (k 30), d 4: (1,0) +28, (0,1) +20, (1,1) +4.
        //  (1,0) e 28, v 257, past the end -> 255, d 2: (0,1) +6 = 26, (1,1) +10 = 14.
        //  (1,1) e 14, v 256 -> 255, d 1: (0,1) +7 = 33.
        //  (0,1) e 33, v 104 -> 107 (k 13). Had the overshoot been dropped,
        //        e would be 20, v 103 and the level 99.
        // r: 30 0xF000, 31 0xF800, 13 0x6800, 31 0xF800.
        FixtureCase{"DiffusionPastTheTop", Settings(PixelFormat::Rgb565, Dithering::Diffusion),
                    Picture(2, 2, {0xFFFB0000, 0xFFFF0000, 0xFF660000, 0xFFFF0000}),
                    Bytes({0x00, 0xF0, 0x00, 0xF8, 0x00, 0x68, 0x00, 0xF8})},
        // R 103, G 128, B 100 everywhere; threshold matrix entries 0, 32 / 48, 16.
        // hi where 128 (c - lo) > (2 B + 1) (hi - lo):
        //  R lo 99, hi 107: 512 > 8, 520, 776, 264 -> hi, lo / lo, hi (k 13, 12 / 12, 13).
        //  G lo 125, hi 130: 384 > 5, 325, 485, 165 -> hi, hi / lo, hi (k 32, 32 / 31, 32).
        //  B lo 99, hi 107: 128 > 8, 520, 776, 264 -> hi, lo / lo, lo (k 13, 12 / 12, 12).
        // 0x6C0D, 0x640C / 0x63EC, 0x6C0C.
        FixtureCase{"Ordered", Settings(PixelFormat::Rgb565, Dithering::Ordered),
                    Picture(2, 2, {0xFF678064, 0xFF678064, 0xFF678064, 0xFF678064}),
                    Bytes({0x0D, 0x6C, 0x0C, 0x64, 0xEC, 0x63, 0x0C, 0x6C})},
        // A value on a level keeps it whatever the threshold.
        FixtureCase{"OrderedOnALevel", Settings(PixelFormat::Rgb565, Dithering::Ordered),
                    Picture(2, 2, {0xFF638263, 0xFF638263, 0xFF638263, 0xFF638263}),
                    Bytes({0x0C, 0x64, 0x0C, 0x64, 0x0C, 0x64, 0x0C, 0x64})},
        // Red at alpha 128 on blue: R (255 * 128 + 127) / 255 = 128,
        // G (1 * 128 + 127) / 255 = 1, B (255 * 127 + 127) / 255 = 127.
        FixtureCase{"HalfTransparentOnBlue24", Settings(PixelFormat::Rgb888, Dithering::None, 0x0000FF),
                    Picture(1, 1, {0x80FF0100}), Bytes({0x80, 0x01, 0x7F})},
        // The same at 16 bits: r 128 >> 3 = 16, g 1 >> 2 = 0, b 127 >> 3 = 15: 0x800F.
        FixtureCase{"HalfTransparentOnBlue16", Settings(PixelFormat::Rgb565, Dithering::None, 0x0000FF),
                    Picture(1, 1, {0x80FF0100}), Bytes({0x0F, 0x80})},
        // Fully transparent takes the background, opaque keeps its colour.
        FixtureCase{"ClearAndOpaqueOnGrey", Settings(PixelFormat::Rgb888, Dithering::None, 0x808080),
                    Picture(2, 1, {0x00123456, 0xFF123456}), Bytes({0x80, 0x80, 0x80, 0x12, 0x34, 0x56})},
        // Orange 0xFC08 and blue 0x001F, high byte first.
        FixtureCase{"BigEndianPair", Settings(PixelFormat::Rgb565, Dithering::None, std::nullopt, ByteOrder::Big),
                    Picture(2, 1, {kOrange, 0xFF0000FF}), Bytes({0xFC, 0x08, 0x00, 0x1F})}),
    CaseName());

// The rules as the class documents them, written out plainly: no tables, a
// whole array of errors, every neighbour updated where it lies.
int Level(int k, int bits) { return k << (8 - bits) | k >> (2 * bits - 8); }

int NearestK(int v, int bits)
{
    int best = 0;
    for (int k = 1; k < 1 << bits; ++k)
        if (std::abs(v - Level(k, bits)) < std::abs(v - Level(best, bits)))
            best = k;
    return best;
}

int OrderedK(int c, int bits, int b)
{
    int k = 0;
    while (k + 1 < 1 << bits && Level(k + 1, bits) <= c)
        ++k;
    if (Level(k, bits) == c)
        return k;
    return 128 * (c - Level(k, bits)) > (2 * b + 1) * (Level(k + 1, bits) - Level(k, bits)) ? k + 1 : k;
}

constexpr int kThresholds[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};

QByteArray Reference(const QImage& picture, Dithering dithering)
{
    const int w = picture.width(), h = picture.height();
    const int shifts[3] = {16, 8, 0}, bits[3] = {5, 6, 5};
    std::vector<int> k(static_cast<size_t>(w * h * 3));
    for (int ch = 0; ch < 3; ++ch) {
        std::vector<std::vector<int>> error(static_cast<size_t>(h + 1), std::vector<int>(static_cast<size_t>(w), 0));
        const auto add = [&](int x, int y, int e) {
            if (x >= 0 && x < w && y < h)
                error[static_cast<size_t>(y)][static_cast<size_t>(x)] += e;
        };
        for (int y = 0; y < h; ++y) {
            const int dir = y % 2 == 0 ? 1 : -1;
            for (int i = 0; i < w; ++i) {
                const int x = dir > 0 ? i : w - 1 - i;
                const int c = static_cast<int>(picture.pixel(x, y) >> shifts[ch] & 0xFF);
                int& out = k[static_cast<size_t>((y * w + x) * 3 + ch)];
                if (dithering == Dithering::Ordered) {
                    out = OrderedK(c, bits[ch], kThresholds[y % 8][x % 8]);
                    continue;
                }
                const int e = error[static_cast<size_t>(y)][static_cast<size_t>(x)];
                const int v = c + static_cast<int>(std::floor((e + 8) / 16.0));
                out = NearestK(v, bits[ch]);
                const int d = v - Level(out, bits[ch]);
                add(x + dir, y, 7 * d);
                add(x - dir, y + 1, 3 * d);
                add(x, y + 1, 5 * d);
                add(x + dir, y + 1, d);
            }
        }
    }
    QByteArray bytes;
    for (size_t p = 0; p < k.size(); p += 3) {
        const int v = k[p] << 11 | k[p + 1] << 5 | k[p + 2];
        bytes.append(static_cast<char>(v & 0xFF)).append(static_cast<char>(v >> 8));
    }
    return bytes;
}

TEST(PixelRules, DitheringFollowsTheRuleAsWrittenOnALargerPicture)
{
    // Every value of every channel, in many rows, both directions.
    QImage picture(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 37) & 255, (x * y + y) & 255, ((x * 13) ^ (y * 5)) & 255));
    for (const Dithering dithering : {Dithering::Diffusion, Dithering::Ordered})
        EXPECT_EQ(ThroughRules(picture, Settings(PixelFormat::Rgb565, dithering)), Reference(picture, dithering))
            << qPrintable(DitheringName(dithering));
}

TEST(PixelRules, OrderedRepeatsEveryEightPixels)
{
    const QImage picture = Picture(9, 9, std::vector<QRgb>(81, 0xFF678064));
    const QByteArray bytes = ThroughRules(picture, Settings(PixelFormat::Rgb565, Dithering::Ordered));
    const auto at = [&](int x, int y) { return bytes.mid((y * 9 + x) * 2, 2); };
    EXPECT_EQ(at(8, 0), at(0, 0));
    EXPECT_EQ(at(0, 8), at(0, 0));
    EXPECT_EQ(at(8, 8), at(0, 0));
    EXPECT_EQ(at(1, 8), at(1, 0));
    EXPECT_NE(at(1, 0), at(0, 0));
}

// Pictures of every kind the encoder meets: formats that need converting,
// transparency, sizes with odd widths.
std::vector<QImage> PictureTable()
{
    std::vector<QImage> pictures = {Gradient(17, 5, 3), Picture(1, 1, {kOrange}),
                                    Picture(3, 2, {0x00FF0000, 0x80FF8040, 0xFF070307, 0x7F123456, 0xFFFFFFFF, 0})};
    pictures.push_back(Gradient(9, 4, 200).convertToFormat(QImage::Format_RGB32));
    pictures.push_back(pictures[2].convertToFormat(QImage::Format_ARGB32_Premultiplied));
    pictures.push_back(Gradient(6, 6).convertToFormat(QImage::Format_Indexed8));
    pictures.push_back(Gradient(5, 3, 99).convertToFormat(QImage::Format_Grayscale8));
    pictures.push_back(Gradient(4, 4).convertToFormat(QImage::Format_RGB888));
    return pictures;
}

TEST(PixelRules, PlainSettingsGiveTheExistingEncodersBytes)
{
    // At 24 bits neither dithering nor byte order changes anything.
    const Conversion plain[] = {
        Settings(PixelFormat::Rgb565),
        Settings(PixelFormat::Rgb888),
        Settings(PixelFormat::Rgb888, Dithering::Diffusion),
        Settings(PixelFormat::Rgb888, Dithering::Ordered),
        Settings(PixelFormat::Rgb888, Dithering::Diffusion, std::nullopt, ByteOrder::Big),
    };
    for (const Conversion& settings : plain) {
        ASSERT_TRUE(settings.IsPlain());
        int index = 0;
        for (const QImage& picture : PictureTable())
            EXPECT_EQ(ThroughRules(picture, settings), Plain(picture, settings.format))
                << "picture " << index++ << ", dithering " << qPrintable(DitheringName(settings.options.dithering))
                << ", depth " << BitsPerPixel(settings.format);
    }
}

TEST(PixelRules, TheSameRowsGiveTheSameBytes)
{
    const QImage picture = Gradient(37, 23, 77);
    for (const Dithering dithering : {Dithering::Diffusion, Dithering::Ordered}) {
        const Conversion settings = Settings(PixelFormat::Rgb565, dithering, 0x336699);
        const QByteArray first = ThroughRules(picture, settings);
        EXPECT_EQ(ThroughRules(picture, settings), first);
        // One object again from row 0 starts afresh.
        const QImage argb = AsStraightArgb(picture);
        CPixelRules rules(settings, argb.width());
        QByteArray again(first.size(), '\0');
        const int rowBytes = argb.width() * 2;
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 0; y < argb.height(); ++y)
                rules.EncodeRow(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), y,
                                reinterpret_cast<uint8_t*>(again.data()) + rowBytes * y);
        EXPECT_EQ(again, first) << qPrintable(DitheringName(dithering));
        // Dithering does change this picture: the test sees the rule at work.
        EXPECT_NE(first, ThroughRules(picture, Settings(PixelFormat::Rgb565, Dithering::None, 0x336699)));
    }
}

TEST(PixelRules, DiffusionKeepsTheAverageOfAFlatArea)
{
    // 102 cut to 5 bits shows 99 everywhere; diffused, the area's average
    // stays within half a level step of 102.
    const QImage picture = Picture(16, 16, std::vector<QRgb>(256, 0xFF660000));
    const QByteArray bytes = ThroughRules(picture, Settings(PixelFormat::Rgb565, Dithering::Diffusion));
    int sum = 0;
    for (int i = 0; i < 256; ++i)
        sum += static_cast<int>(ExpandPixel(reinterpret_cast<const uint8_t*>(bytes.constData()) + 2 * i,
                                            PixelFormat::Rgb565) >> 16 & 0xFF);
    EXPECT_NEAR(sum / 256.0, 102.0, 4.0);
    EXPECT_GT(sum, 256 * 99);
}

TEST(ModuleView, ShowsThePictureEncodedWithTheOptions)
{
    // The half-transparent red on blue above: r5 16 -> 132, b5 15 -> 123.
    const QImage picture = Picture(1, 1, {0x80FF0100});
    EXPECT_EQ(ModuleView(picture, Settings(PixelFormat::Rgb565, Dithering::None, 0x0000FF)).pixel(0, 0), 0xFF84007Bu);
    // The byte order of an export does not change what the module shows.
    EXPECT_EQ(ModuleView(picture, Settings(PixelFormat::Rgb565, Dithering::None, 0x0000FF, ByteOrder::Big)).pixel(0, 0),
              0xFF84007Bu);
    // Ordered dithering as worked out above: (0,0) r 13 -> 107, g 32 -> 130, b 13 -> 107.
    const QImage flat = Picture(2, 2, {0xFF678064, 0xFF678064, 0xFF678064, 0xFF678064});
    EXPECT_EQ(ModuleView(flat, Settings(PixelFormat::Rgb565, Dithering::Ordered)).pixel(0, 0), 0xFF6B826Bu);
}

// What the module view shows is what the download writes, expanded.
TEST(ModuleView, ExpandsTheBytesTheDownloadWrites)
{
    TempDir dir;
    QImage picture(11, 6, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 23, y * 41, 255 - x * y, (x * 37 + y * 11) & 255));
    const QString path = Save(dir, QStringLiteral("p.png"), picture, "PNG");
    for (const Conversion& settings :
         {Settings(PixelFormat::Rgb565), Settings(PixelFormat::Rgb565, Dithering::Diffusion, 0x102030, ByteOrder::Big),
          Settings(PixelFormat::Rgb565, Dithering::Ordered), Settings(PixelFormat::Rgb888, Dithering::None, 0xFFFFFF)}) {
        SCOPED_TRACE(DitheringName(settings.options.dithering).toStdString());
        const QString out = dir.Path(QStringLiteral("p.bin"));
        ASSERT_TRUE(WriteRawBinary({path}, settings.ForModule(), out).ok);
        const QByteArray bytes = TempDir::Read(out);
        const QImage view = ModuleView(QImage(path), settings);
        ASSERT_EQ(view.size(), picture.size());
        const int bpp = BytesPerPixel(settings.format);
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                EXPECT_EQ(view.pixel(x, y),
                          ExpandPixel(reinterpret_cast<const uint8_t*>(bytes.constData()) + (y * 11 + x) * bpp,
                                      settings.format))
                    << x << ", " << y;
    }
}

}  // namespace
