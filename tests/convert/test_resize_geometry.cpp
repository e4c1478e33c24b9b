// SPDX-License-Identifier: MIT
#include "convert/resize_geometry.h"
#include "tests/common/case_name.h"

#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// Checks resizing in two stages: first the geometry, then the pixels. The table feeds sizes and
// modes to PlanResize and compares the source rectangle, the target rectangle and the scaled flag
// it returns. The RenderResized tests then draw pictures of a few known colours, built by Fixture,
// whose results can be worked out by hand. In both stages Crop copies the top-left part unscaled,
// while Stretch fills the whole target and, when keeping aspect, cuts the source at the right or
// bottom.
struct PlanCase {
    const char* name;
    // Both sizes have the same type and the table fills the fields by position, so swapping them
    // would still compile.
    QSize source, target;
    ResizeMode mode;
    bool keepAspect;
    // Fractional because keeping aspect can cut the source between pixels; the target is always
    // given in whole pixels.
    QRectF wantSource;
    QRect wantTarget;
    // True for each Stretch row, even when the size stays the same, and false for each Crop row.
    bool wantScaled;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PlanResizeTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanResizeTest, MapsTheExpectedRectangles)
{
    const PlanCase& c = GetParam();
    // For Crop both rectangles are the smaller of source and target on each axis: 800 x 300 into
    // 640 x 480 gives 640 x 300.
    const ResizePlan plan = PlanResize(c.source, c.target, c.mode, c.keepAspect);
    // The source is compared with a tolerance because a width such as 640 * 700 / 480 = 933.33...
    // has no exact double.
    EXPECT_NEAR(plan.source.x(), c.wantSource.x(), 1e-9);
    EXPECT_NEAR(plan.source.y(), c.wantSource.y(), 1e-9);
    EXPECT_NEAR(plan.source.width(), c.wantSource.width(), 1e-9);
    EXPECT_NEAR(plan.source.height(), c.wantSource.height(), 1e-9);
    EXPECT_EQ(plan.target, c.wantTarget);
    EXPECT_EQ(plan.scaled, c.wantScaled);
}

constexpr auto Crop = ResizeMode::Crop;
constexpr auto Stretch = ResizeMode::Stretch;

// The smaller ratio decides which side is cut. 800 x 600 to 400 x 400 has ratios 2 and 1.5, so s =
// 1.5 and the source is 600 x 600, cut at the right. 100 x 100 to 200 x 100 has 0.5 and 1, so s =
// 0.5 and the source is 100 x 50, cut at the bottom.
INSTANTIATE_TEST_SUITE_P(
    Table, PlanResizeTest,
    ::testing::Values(
        // Crop: the top-left part, unscaled; keep aspect changes nothing.
        PlanCase{"CropSmallerSource", {100, 50}, {640, 480}, Crop, true, {0, 0, 100, 50}, {0, 0, 100, 50}, false},
        PlanCase{"CropLargerSource", {800, 600}, {640, 480}, Crop, false, {0, 0, 640, 480}, {0, 0, 640, 480}, false},
        PlanCase{"CropMixed", {800, 300}, {640, 480}, Crop, true, {0, 0, 640, 300}, {0, 0, 640, 300}, false},
        PlanCase{"CropSameSize", {640, 480}, {640, 480}, Crop, false, {0, 0, 640, 480}, {0, 0, 640, 480}, false},
        PlanCase{"CropToOne", {300, 200}, {1, 1}, Crop, false, {0, 0, 1, 1}, {0, 0, 1, 1}, false},
        PlanCase{"CropOneTo2000", {1, 1}, {2000, 2000}, Crop, false, {0, 0, 1, 1}, {0, 0, 1, 1}, false},
        // Stretch without keep aspect: whole source onto whole target.
        PlanCase{"StretchSqueeze", {800, 600}, {400, 400}, Stretch, false, {0, 0, 800, 600}, {0, 0, 400, 400}, true},
        PlanCase{"StretchSameSize", {640, 480}, {640, 480}, Stretch, false, {0, 0, 640, 480}, {0, 0, 640, 480}, true},
        PlanCase{"StretchOneTo2000", {1, 1}, {2000, 2000}, Stretch, false, {0, 0, 1, 1}, {0, 0, 2000, 2000}, true},
        PlanCase{"Stretch2000ToOne", {2000, 2000}, {1, 1}, Stretch, false, {0, 0, 2000, 2000}, {0, 0, 1, 1}, true},
        // Stretch keeping aspect: s = min(sw / W, sh / H), source (0, 0, W s, H s).
        PlanCase{"AspectFromHeight", {800, 600}, {400, 400}, Stretch, true, {0, 0, 600, 600}, {0, 0, 400, 400}, true},
        PlanCase{"AspectFromWidth", {100, 100}, {200, 100}, Stretch, true, {0, 0, 100, 50}, {0, 0, 200, 100}, true},
        PlanCase{"AspectWholePicture", {1280, 960}, {640, 480}, Stretch, true, {0, 0, 1280, 960}, {0, 0, 640, 480}, true},
        PlanCase{"AspectFractional", {1000, 700}, {640, 480}, Stretch, true, {0, 0, 640 * 700.0 / 480, 700}, {0, 0, 640, 480}, true},
        PlanCase{"AspectSameSize", {640, 480}, {640, 480}, Stretch, true, {0, 0, 640, 480}, {0, 0, 640, 480}, true},
        PlanCase{"AspectOneTo2000", {1, 1}, {2000, 2000}, Stretch, true, {0, 0, 1, 1}, {0, 0, 2000, 2000}, true},
        PlanCase{"AspectThinTo2000", {1, 1000}, {2000, 2000}, Stretch, true, {0, 0, 1, 1}, {0, 0, 2000, 2000}, true},
        PlanCase{"Aspect2000ToOne", {2000, 1000}, {1, 1}, Stretch, true, {0, 0, 1000, 1000}, {0, 0, 1, 1}, true}),
    CaseName());

// Takes the pixels row by row from the top, so in a picture two wide, entry 2 is pixel (0, 1). The
// list must hold at least w * h entries, as the lookup is unchecked.
QImage Fixture(int w, int h, const std::vector<QRgb>& pixels)
{
    // The format keeps alpha, which the transparency test needs.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, pixels[static_cast<size_t>(y * w + x)]);
    return image;
}

// The tolerance applies to each colour channel, with 0 demanding an exact match. Alpha must be 255
// whatever the tolerance, because a resized picture is opaque.
void ExpectNear(QRgb got, int r, int g, int b, int tolerance, const char* where)
{
    EXPECT_LE(std::abs(qRed(got) - r), tolerance) << where << " red " << qRed(got);
    EXPECT_LE(std::abs(qGreen(got) - g), tolerance) << where << " green " << qGreen(got);
    EXPECT_LE(std::abs(qBlue(got) - b), tolerance) << where << " blue " << qBlue(got);
    EXPECT_EQ(qAlpha(got), 255) << where;
}

// qRgb sets alpha to 255, so comparing a pixel with one of these also checks that it is opaque.
const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

TEST(RenderResized, CropPlacesThePictureTopLeftOnWhite)
{
    const QImage source = Fixture(2, 2, {kRed, kGreen, kBlue, kBlack});
    const QImage out = RenderResized(source, {3, 4}, ResizeMode::Crop, true);
    ASSERT_EQ(out.size(), QSize(3, 4));
    EXPECT_EQ(out.pixel(0, 0), kRed);
    EXPECT_EQ(out.pixel(1, 0), kGreen);
    EXPECT_EQ(out.pixel(0, 1), kBlue);
    EXPECT_EQ(out.pixel(1, 1), kBlack);
    // These lie right of the picture, below it, and beyond both edges.
    for (QPoint p : {QPoint(2, 0), QPoint(2, 1), QPoint(0, 2), QPoint(2, 3), QPoint(1, 3)})
        EXPECT_EQ(out.pixel(p), kWhite) << p.x() << "," << p.y();
}

TEST(RenderResized, CropOfALargerPictureKeepsItsTopLeftPixels)
{
    // The first row is red, green, blue. Blue falls outside the two-pixel target, and so does the
    // whole second row.
    const QImage source = Fixture(3, 2, {kRed, kGreen, kBlue, kBlack, kWhite, kRed});
    const QImage out = RenderResized(source, {2, 1}, ResizeMode::Crop, false);
    ASSERT_EQ(out.size(), QSize(2, 1));
    EXPECT_EQ(out.pixel(0, 0), kRed);
    EXPECT_EQ(out.pixel(1, 0), kGreen);
}

TEST(RenderResized, StretchedTwoByTwoInterpolatesBetweenExactCorners)
{
    const QImage source = Fixture(2, 2, {kRed, kGreen, kBlue, kBlack});
    const QImage out = RenderResized(source, {4, 4}, ResizeMode::Stretch, false);
    ASSERT_EQ(out.size(), QSize(4, 4));
    // Corners keep their colours; nothing of the white ground bleeds in.
    ExpectNear(out.pixel(0, 0), 255, 0, 0, 0, "top left");
    ExpectNear(out.pixel(3, 0), 0, 255, 0, 0, "top right");
    ExpectNear(out.pixel(0, 3), 0, 0, 255, 0, "bottom left");
    ExpectNear(out.pixel(3, 3), 0, 0, 0, 0, "bottom right");
    // The next pixel inwards on the top row lies a quarter of the way from red to green.
    ExpectNear(out.pixel(1, 0), 255 * 3 / 4, 255 / 4, 0, 2, "top row");
    ExpectNear(out.pixel(0, 1), 255 * 3 / 4, 0, 255 / 4, 2, "left column");
}

TEST(RenderResized, StretchedTwoByTwoToOnePixelAverages)
{
    const QImage source = Fixture(2, 2, {kRed, kGreen, kBlue, kBlack});
    const QImage out = RenderResized(source, {1, 1}, ResizeMode::Stretch, false);
    ASSERT_EQ(out.size(), QSize(1, 1));
    // Red, green and blue are each 255 in one of the four pixels and 0 in the others, hence 255 /
    // 4 = 63 per channel.
    ExpectNear(out.pixel(0, 0), 255 / 4, 255 / 4, 255 / 4, 1, "average");
}

TEST(RenderResized, StretchToTheSameSizeKeepsEveryPixel)
{
    const QImage source = Fixture(2, 2, {kRed, kGreen, kBlue, kBlack});
    // Source and target have the same shape, so keeping aspect has nothing to cut and both
    // settings must agree.
    for (bool keep : {false, true}) {
        const QImage out = RenderResized(source, {2, 2}, ResizeMode::Stretch, keep);
        EXPECT_EQ(out.pixel(0, 0), kRed);
        EXPECT_EQ(out.pixel(1, 0), kGreen);
        EXPECT_EQ(out.pixel(0, 1), kBlue);
        EXPECT_EQ(out.pixel(1, 1), kBlack);
    }
}

TEST(RenderResized, KeepAspectCutsTheRightOrTheBottomNeverCentres)
{
    // Left half red, right half blue: a square target takes the red half only.
    const QImage wide = Fixture(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    // The ratios are 4 / 2 = 2 and 2 / 2 = 1, so s = 1 and the source is the left 2 x 2. Pure red
    // also shows that smoothing does not reach across the cut into the blue.
    const QImage a = RenderResized(wide, {2, 2}, ResizeMode::Stretch, true);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(a.pixel(x, y), kRed) << x << "," << y;
    // Top half green, bottom half blue: the top half is enlarged to fill.
    const QImage tall = Fixture(2, 4, {kGreen, kGreen, kGreen, kGreen, kBlue, kBlue, kBlue, kBlue});
    // Here s = min(2 / 4, 4 / 4) = 0.5, which leaves the top 2 x 2 of the source.
    const QImage b = RenderResized(tall, {4, 4}, ResizeMode::Stretch, true);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(b.pixel(x, y), kGreen) << x << "," << y;
    // Without keep aspect the blue half is squeezed in.
    const QImage c = RenderResized(wide, {2, 2}, ResizeMode::Stretch, false);
    EXPECT_GT(qBlue(c.pixel(1, 0)), qRed(c.pixel(1, 0)));
}

TEST(RenderResized, ExtremeEnlargementStaysExactForUniformColumns)
{
    // One column: a 1 x 1000 picture to 2000 x 2000 keeping aspect uses its top pixel.
    QImage thin(1, 1000, QImage::Format_ARGB32);
    // Everything below the top pixel is blue, so reading past the 1 x 1 source part would tint the
    // result.
    thin.fill(kBlue);
    thin.setPixel(0, 0, kRed);
    const QImage out = RenderResized(thin, {2000, 2000}, ResizeMode::Stretch, true);
    ASSERT_EQ(out.size(), QSize(2000, 2000));
    EXPECT_EQ(out.pixel(0, 0), kRed);
    EXPECT_EQ(out.pixel(1999, 1999), kRed);
}

TEST(RenderResized, TransparencyBlendsOverWhite)
{
    const QImage source = Fixture(2, 1, {qRgba(0, 0, 0, 0), qRgba(255, 0, 0, 128)});
    const QImage flat = RenderResized(source, {3, 1}, ResizeMode::Crop, false);
    EXPECT_FALSE(flat.hasAlphaChannel());
    ExpectNear(flat.pixel(0, 0), 255, 255, 255, 0, "transparent");
    // Alpha 128 keeps red at 255, while green and blue get the white share that is left: 255 - 128
    // = 127.
    ExpectNear(flat.pixel(1, 0), 255, 127, 127, 1, "half red");
    EXPECT_EQ(flat.pixel(2, 0), kWhite);  // the ground outside the picture is white
}

}  // namespace
