// SPDX-License-Identifier: MIT
#include "convert/color_quantizer.h"
#include "convert/gif_writer.h"
#include "convert/resize.h"
#include "tests/common/case_name.h"
#include "tests/common/temp_dir.h"

#include <QBuffer>
#include <QImageReader>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>

namespace {

// The decoded file as giflib sees it: one frame's indices, its colour table
// and its transparent index.
struct DecodedGif {
    int width = 0, height = 0;
    // One palette index per pixel, row by row from the top, so pixel (x, y) is at y * width + x.
    std::vector<uint8_t> indices;
    std::vector<QRgb> colours;
    // -1 means none, the same value as giflib's NO_TRANSPARENT_COLOR.
    int transparent = -1;
};

// A read position over bytes it does not own; the array must stay alive until decoding ends.
struct Reader {
    const QByteArray* bytes;
    int pos = 0;
};

// Input callback for giflib, which passes back the pointer given to DGifOpen as UserData. Near the
// end it returns fewer bytes than asked for, and 0 once all are read, which giflib takes as a
// failed read.
int ReadFromBuffer(GifFileType* gif, GifByteType* out, int length)
{
    auto* r = static_cast<Reader*>(gif->UserData);
    const int n = std::min(length, static_cast<int>(r->bytes->size()) - r->pos);
    std::memcpy(out, r->bytes->constData() + r->pos, static_cast<size_t>(n));
    r->pos += n;
    return n;
}

// Returns false, leaving out untouched, unless the bytes are a complete GIF with exactly one
// frame.
bool Decode(const QByteArray& bytes, DecodedGif& out)
{
    // Declared before the GIF handle so that it outlives it, since the handle keeps a pointer to
    // it.
    Reader reader{&bytes};
    int error = 0;
    std::unique_ptr<GifFileType, void (*)(GifFileType*)> gif(
        DGifOpen(&reader, &ReadFromBuffer, &error), [](GifFileType* g) { DGifCloseFile(g, nullptr); });
    // The null check has to come first. DGifSlurp then decodes the whole file, and only after that
    // are ImageCount and SavedImages filled.
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount != 1)
        return false;
    const SavedImage& frame = gif->SavedImages[0];
    out.width = frame.ImageDesc.Width;
    out.height = frame.ImageDesc.Height;
    out.indices.assign(frame.RasterBits, frame.RasterBits + out.width * out.height);
    // A frame's own colour table takes precedence over the global one. With neither, colours stays
    // empty.
    const ColorMapObject* map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
    for (int i = 0; map && i < map->ColorCount; ++i)
        out.colours.push_back(qRgb(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue));
    GraphicsControlBlock gcb{};
    // Set beforehand because a file without a graphics control block leaves gcb as it is, and a
    // zero here would name palette entry 0 as transparent.
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif.get(), 0, &gcb);
    out.transparent = gcb.TransparentColor;
    return true;
}

TEST(EncodeGif, FewColoursAreKeptExactly)
{
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[6] = {qRgb(1, 2, 3), qRgb(250, 0, 7), qRgb(1, 2, 3),
                             qRgb(0, 128, 255), qRgb(9, 9, 9), qRgb(250, 0, 7)};
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    DecodedGif gif;
    ASSERT_TRUE(Decode(EncodeGif(image), gif));
    ASSERT_EQ(gif.width, 3);
    ASSERT_EQ(gif.height, 2);
    EXPECT_EQ(gif.transparent, NO_TRANSPARENT_COLOR);
    // Compared through the colour table, since the order of its entries is up to the encoder.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(gif.colours.at(gif.indices[static_cast<size_t>(i)]), colours[i]) << i;
    EXPECT_EQ(gif.indices[0], gif.indices[2]);
}

// Alpha 127 and 128 sit on either side of the threshold: GIF has no partial transparency, so a
// pixel is either dropped to the transparent index or kept as opaque.
TEST(EncodeGif, TransparentPixelsUseTheTransparentIndex)
{
    QImage image(4, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 0));
    image.setPixel(1, 0, qRgba(200, 10, 10, 255));
    image.setPixel(2, 0, qRgba(50, 60, 70, 127));  // mostly transparent
    image.setPixel(3, 0, qRgba(10, 200, 10, 128));  // mostly opaque
    DecodedGif gif;
    ASSERT_TRUE(Decode(EncodeGif(image), gif));
    // Stops here if there is no transparent entry, as the comparisons below would then be against
    // -1.
    ASSERT_GE(gif.transparent, 0);
    EXPECT_EQ(gif.indices[0], gif.transparent);
    EXPECT_EQ(gif.indices[2], gif.transparent);
    EXPECT_NE(gif.indices[1], gif.transparent);
    EXPECT_NE(gif.indices[3], gif.transparent);
    EXPECT_EQ(gif.colours.at(gif.indices[1]), qRgb(200, 10, 10));
}

// Both sides must be at least 2, because the steps divide by w - 1 and h - 1. Red grows to the
// right, green downwards and blue along the diagonal, all reaching 255 in the last corner.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (w - 1), y * 255 / (h - 1), (x + y) * 255 / (w + h - 2)));
    return image;
}

TEST(QuantizeImage, ManyColoursGetAFullPaletteThatStaysClose)
{
    const QImage image = Gradient(128, 128);  // 16384 colours
    const PalettedImage q = QuantizeImage(image);
    EXPECT_EQ(q.transparentIndex, -1);
    EXPECT_EQ(q.palette.size(), 256);
    // Averaged over 8 x 8 blocks, the dithered picture follows the original.
    for (int by = 0; by < 128; by += 8)
        for (int bx = 0; bx < 128; bx += 8) {
            // The differences are signed, so dithering that is too bright in one pixel and too
            // dark in the next cancels out.
            long diff[3] = {0, 0, 0};
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    const QRgb want = image.pixel(x, y);
                    const QRgb got = q.palette[q.indices[static_cast<size_t>(y * 128 + x)]];
                    diff[0] += qRed(got) - qRed(want);
                    diff[1] += qGreen(got) - qGreen(want);
                    diff[2] += qBlue(got) - qBlue(want);
                }
            // Each sum covers 64 pixels. The division drops the remainder, so a sum of 319 still
            // passes and 320 does not.
            for (long d : diff)
                EXPECT_LE(std::abs(d) / 64, 4) << bx << "," << by;
        }
}

TEST(QuantizeImage, ManyColoursWithTransparencyLeaveRoomForIt)
{
    // Gradient returns RGB32, which cannot store the transparent pixel set next.
    QImage image = Gradient(64, 64).convertToFormat(QImage::Format_ARGB32);
    image.setPixel(5, 7, qRgba(0, 0, 0, 0));
    const PalettedImage q = QuantizeImage(image);
    EXPECT_EQ(q.palette.size(), 255);
    EXPECT_EQ(q.transparentIndex, 255);
    // The palette holds entries 0 to 254, so 255 is free to mean transparent, and only pixel (5,
    // 7) may use it.
    for (size_t i = 0; i < q.indices.size(); ++i)
        EXPECT_EQ(q.indices[i] == 255, i == 7 * 64 + 5) << i;
}

// At the palette's edge: 256 colours fit exactly, but not with a transparent
// entry besides, even when the transparent pixel comes after all colours.
struct EdgeCase {
    const char* name;
    int colours;            // distinct opaque colours, 255 or 256
    bool transparentLast;   // the very last pixel transparent
    bool exact;             // every opaque pixel keeps its colour
    // Counts opaque colours only; the transparent entry comes on top, at index 255.
    int paletteSize;
    int transparentIndex;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class QuantizeEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(QuantizeEdgeTest, PaletteSizeAndTransparentEntry)
{
    const EdgeCase& t = GetParam();
    // 272 pixels: room for 256 colours and a further row, so making the last pixel transparent
    // removes no colour.
    QImage image(16, 17, QImage::Format_ARGB32);
    for (int i = 0; i < 16 * 17; ++i) {
        const int k = i < t.colours ? i : 0;  // the rest repeats colour 0
        // Turns k into a distinct colour, with 17 as the step because 15 * 17 = 255. For example,
        // k = 37 gives red 5 * 17 = 85 and green 2 * 17 = 34.
        image.setPixel(i % 16, i / 16, qRgb((k % 16) * 17, (k / 16) * 17, 77));
    }
    if (t.transparentLast)
        image.setPixel(15, 16, qRgba(0, 0, 0, 0));
    const PalettedImage q = QuantizeImage(image);
    EXPECT_EQ(q.palette.size(), t.paletteSize);
    EXPECT_EQ(q.transparentIndex, t.transparentIndex);
    // Collected over all pixels, because the inexact case only requires that some colour changes,
    // not which one. The size check keeps an index of 255 from reading past a palette of 255
    // entries.
    bool allExact = true;
    for (int i = 0; i < 16 * 17; ++i) {
        const QRgb want = image.pixel(i % 16, i / 16);
        const uint8_t got = q.indices[static_cast<size_t>(i)];
        if (qAlpha(want) == 0)
            EXPECT_EQ(got, t.transparentIndex);
        else
            allExact = allExact && static_cast<int>(got) < q.palette.size() && q.palette[got] == want;
    }
    EXPECT_EQ(allExact, t.exact);
}

INSTANTIATE_TEST_SUITE_P(Edges, QuantizeEdgeTest,
                         ::testing::Values(EdgeCase{"Exactly256", 256, false, true, 256, -1},
                                           EdgeCase{"Exactly255AndTransparent", 255, true, true, 255, 255},
                                           EdgeCase{"TooManyWithTransparent", 256, true, false, 255, 255}),
                         CaseName());

TEST(ResizePicture, AGifWithTransparencyIsDrawnOnOpaqueWhite)
{
    // Transparent left column, opaque colours elsewhere.
    QImage image(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x == 0 ? qRgba(255, 0, 0, 0) : qRgb(40 * x, 30 * y, 200));
    for (ResizeMode mode : {ResizeMode::Crop, ResizeMode::Stretch}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TempDir dir;
        const QString path = dir.Write("clear.gif", EncodeGif(image));
        // An empty string means success. Crop widens to 6 so that two columns of ground appear;
        // Stretch doubles the width to 8.
        ASSERT_EQ(ResizePicture(path, mode == ResizeMode::Crop ? 6 : 8, 4, mode, false), QString());
        DecodedGif gif;
        ASSERT_TRUE(Decode(TempDir::Read(path), gif));
        EXPECT_EQ(gif.transparent, NO_TRANSPARENT_COLOR) << "saved without transparency";
        const int w = gif.width;
        // The transparent column is white now (its left edge when stretched:
        // the next column blends into the colours).
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(gif.colours.at(gif.indices[static_cast<size_t>(y * w)]), qRgb(255, 255, 255)) << y;
        if (mode == ResizeMode::Crop) {
            // Index 5 is pixel (5, 0), on the ground right of the four-pixel-wide picture.
            EXPECT_EQ(gif.colours.at(gif.indices[5]), qRgb(255, 255, 255));
            // Pixel (2, 1) keeps its colour from above, 40 * 2 = 80 and 30 * 1 = 30, as the few
            // colours here fit the palette exactly.
            EXPECT_EQ(gif.colours.at(gif.indices[static_cast<size_t>(w + 2)]), qRgb(80, 30, 200));
        }
    }
}

}  // namespace
