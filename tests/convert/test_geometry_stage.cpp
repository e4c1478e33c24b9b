// SPDX-License-Identifier: MIT
// Rotation, mirror and EXIF orientation: the stored raster and every size
// taken from it.
#include "convert/geometry_stage.h"
#include "convert/image_services.h"
#include "convert/module_view.h"
#include "convert/picture_index.h"
#include "convert/raw_export.h"
#include "tests/common/conversion_fixtures.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/orientation_fixtures.h"

#include <QImageReader>
#include <gtest/gtest.h>

using conversion_fixtures::Turned;
using namespace export_fixtures;

namespace {

// Six colours whose RGB888 bytes name them: A is a1 a2 a3, ..., F is f1 f2 f3.
//   A B C
//   D E F
QImage SixColours()
{
    // The 18 channel bytes all differ, so a pixel out of place, two swapped channels or a reversed
    // row each change the exported bytes.
    return Picture(3, 2, {0xFFA1A2A3, 0xFFB1B2B3, 0xFFC1C2C3, 0xFFD1D2D3, 0xFFE1E2E3, 0xFFF1F2F3});
}

// The RGB888 bytes of pixels named by letters, rows from the top.
QByteArray Named(const char* letters)
{
    QByteArray hex;
    for (const char* c = letters; *c; ++c) {
        if (*c == ' ')
            continue;
        // A letter turns into the hex digit of the same name and each channel adds its number, so
        // "DA" becomes the text d1d2d3a1a2a3 and then six bytes. This holds for A to F only, since
        // later letters are no hex digits. Spaces part the rows for the reader and add nothing.
        const char digit = static_cast<char>('a' + (*c - 'A'));
        for (char channel : {'1', '2', '3'}) {
            hex += digit;
            hex += channel;
        }
    }
    return QByteArray::fromHex(hex);
}

// `size` is that of the stored raster, after the turn. Each group of letters in `rows` is one
// stored row, so it has as many letters as `size` is wide.
struct OrientationCase {
    const char* name;
    Rotation rotation;
    Mirror mirror;
    QSize size;
    const char* rows;  // the stored rows, worked out by hand
};

// Both raster tests below walk this table. A mirrored case follows from its plain turn: Cw90 gives
// DA EB FC, and Horizontal reverses each row to AD BE CF. Cw270 with Vertical reverses the order
// of the rows CF BE AD and reaches the same raster.
const OrientationCase kCases[] = {
    {"None", Rotation::None, Mirror::None, {3, 2}, "ABC DEF"},
    // The first row is the first column read from the bottom up.
    {"Cw90", Rotation::Cw90, Mirror::None, {2, 3}, "DA EB FC"},
    {"Cw180", Rotation::Cw180, Mirror::None, {3, 2}, "FED CBA"},
    {"Cw270", Rotation::Cw270, Mirror::None, {2, 3}, "CF BE AD"},
    {"Horizontal", Rotation::None, Mirror::Horizontal, {3, 2}, "CBA FED"},
    {"Vertical", Rotation::None, Mirror::Vertical, {3, 2}, "DEF ABC"},
    // The mirror comes after the turn, in the turned picture's axes.
    {"Cw90Horizontal", Rotation::Cw90, Mirror::Horizontal, {2, 3}, "AD BE CF"},
    {"Cw90Vertical", Rotation::Cw90, Mirror::Vertical, {2, 3}, "FC EB DA"},
    {"Cw180Horizontal", Rotation::Cw180, Mirror::Horizontal, {3, 2}, "DEF ABC"},
    {"Cw270Vertical", Rotation::Cw270, Mirror::Vertical, {2, 3}, "AD BE CF"},
};

// The grey halves photo of orientation_fixtures at `name`.
QString OrientedJpeg(const TempDir& dir, const QString& name, int orientation)
{
    return dir.Write(name, orientation_fixtures::HalvesJpeg(orientation));
}

// RGB565 pixels of `row` ('K' black, 'W' white), the row `times` over.
QByteArray Grey565(const char* row, int times)
{
    // Both bytes of a pixel are equal, 00 00 or ff ff, so the result holds for either byte order.
    // "KW" taken twice gives 00 00 ff ff 00 00 ff ff.
    QByteArray bytes;
    for (const char* c = row; *c; ++c)
        bytes += *c == 'K' ? QByteArray(2, '\0') : QByteArray(2, '\xff');
    return bytes.repeated(times);
}

// The output name is fixed, so each call in a test replaces the file of the call before. The check
// is an EXPECT because gtest's ASSERT macros work only in functions that return void.
QByteArray RawExport(const QStringList& paths, const Conversion& conversion, const TempDir& dir)
{
    const QString out = dir.Path(QStringLiteral("out.bin"));
    const ExportResult result = WriteRawBinary(paths, conversion, out);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return TempDir::Read(out);
}

}  // namespace

TEST(GeometryStage, EachTurnAndMirrorStoresTheRasterWorkedOutByHand)
{
    TempDir dir;
    const QString path = Save(dir, QStringLiteral("six.png"), SixColours(), "PNG");
    for (const OrientationCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const ConversionOptions options = Turned(c.rotation, c.mirror);
        // Both sides are compared as hex, so a failure prints the letters and channel numbers of
        // the pixels.
        EXPECT_EQ(RawExport({path}, Conversion(PixelFormat::Rgb888, options), dir).toHex(), Named(c.rows).toHex());
        // The size is worked out in two ways, from a given size and from the file, and both must
        // agree with the raster just exported.
        EXPECT_EQ(StoredSize(QSize(3, 2), options), c.size);
        EXPECT_EQ(StoredPictureSize(path, options), c.size);
        // What the module shows is that raster.
        const QImage shown = ModuleView(SixColours(), Conversion(PixelFormat::Rgb888, options));
        // The loops below run over the shown picture's own size, so a wrong size ends the test
        // here instead of giving a confusing difference in bytes.
        ASSERT_EQ(shown.size(), c.size);
        // Pixels are read through pixel(), so neither the image's own format nor padding at the
        // end of its rows gets into the bytes.
        QByteArray shownBytes;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                for (int channel : {qRed(shown.pixel(x, y)), qGreen(shown.pixel(x, y)), qBlue(shown.pixel(x, y))})
                    shownBytes += static_cast<char>(channel);
        EXPECT_EQ(shownBytes.toHex(), Named(c.rows).toHex());
    }
}

TEST(GeometryStage, EveryPixelLayoutTurnsAsStraightArgbDoes)
{
    // One pass for each size of pixel: the same pixels whatever the layout.
    const QImage argb = conversion_fixtures::Varied(7, 5);
    // These take 1, 8, 16, 24, 32, 64 and 128 bits a pixel. At seven pixels a row, Mono leaves
    // part of a byte unused and RGB888 needs 3 bytes of padding after its 21, so code that takes
    // rows for tightly packed fails here.
    const QImage::Format formats[] = {QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_RGB16,
                                      QImage::Format_RGB888,   QImage::Format_RGB32,      QImage::Format_RGBA64,
                                      QImage::Format_Mono,     QImage::Format_RGBA32FPx4};
    for (const QImage::Format format : formats) {
        // The expected picture below also starts from this converted one, not from `argb`. Colours
        // lost in the conversion, down to two for Mono, are then lost on both sides and only the
        // turn is compared.
        const QImage picture = argb.convertToFormat(format);
        for (const OrientationCase& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " format " + std::to_string(format));
            // ApplyGeometry changes its argument, so each case works on its own copy and `picture`
            // stays unturned for the next.
            QImage turned = picture;
            ApplyGeometry(turned, Turned(c.rotation, c.mirror));
            QImage expected = picture.convertToFormat(QImage::Format_ARGB32);
            ApplyGeometry(expected, Turned(c.rotation, c.mirror));
            ASSERT_EQ(turned.size(), StoredSize(QSize(7, 5), Turned(c.rotation, c.mirror)));
            EXPECT_EQ(turned.convertToFormat(QImage::Format_ARGB32), expected);
        }
    }
}

TEST(GeometryStage, DefaultsKeepTheImageItself)
{
    const QImage picture = SixColours();
    QImage through = picture;
    ApplyGeometry(through, ConversionOptions(), Orientation{1, false});  // the EXIF turn only with auto-orient
    // constBits() does not detach, so equal pointers show that both images still share one buffer:
    // nothing was copied, not even into equal pixels. Calling bits() here would itself make a copy
    // and fail the test.
    EXPECT_EQ(through.constBits(), picture.constBits());
}

TEST(GeometryStage, IndexListsTheTurnedSizesAndTheirOffsets)
{
    TempDir dir;
    const QStringList paths{Save(dir, QStringLiteral("a.png"), SixColours(), "PNG"),
                            Save(dir, QStringLiteral("b.png"), Gradient(4, 1), "PNG")};
    const QString out = dir.Path(QStringLiteral("index.xml"));
    // The second picture goes in as 4 × 1 and must be listed as 1 × 4. A turn keeps the number of
    // pixels, so here only Width and Height show it, while the offset is 12 either way.
    ASSERT_TRUE(WritePictureIndex(paths, Conversion(PixelFormat::Rgb565, Turned(Rotation::Cw90)), out).ok);
    // 2 × 3 at 16 bits is 12 bytes before the second.
    EXPECT_EQ(TempDir::Read(out), QByteArray("<Images BaseAddress=\"0X00B00000\">\r\n"
                                             "<Image ID=\"0\" RelativePath=\"a.png\" Width=\"2\" Height=\"3\" "
                                             "OffsetAddress=\"0X00000000\"/>\r\n"
                                             "<Image ID=\"1\" RelativePath=\"b.png\" Width=\"1\" Height=\"4\" "
                                             "OffsetAddress=\"0X0000000C\"/>\r\n"
                                             "</Images>"));
}

TEST(GeometryStage, EachExifOrientationTurnsAsQtsOwnAutoTransform)
{
    TempDir dir;
    for (int tag = 1; tag <= 8; ++tag) {
        SCOPED_TRACE(tag);
        const QString path = OrientedJpeg(dir, QStringLiteral("o%1.jpg").arg(tag), tag);
        // Qt's reader applies the orientation only when asked, hence the explicit setting for the
        // picture used as reference.
        QImageReader upright(path);
        upright.setAutoTransform(true);
        const QImage expected = upright.read().convertToFormat(QImage::Format_ARGB32);
        // A failed read gives a null image, which is ruled out before it can serve as the expected
        // result.
        ASSERT_FALSE(expected.isNull());
        Orientation exif;
        QImage picture;
        ASSERT_TRUE(DecodePicture(path, picture, &exif));
        // Decoding must leave the pixels as stored for every tag and only report the orientation.
        // Were they turned here already, ApplyGeometry would turn them a second time.
        EXPECT_EQ(picture.size(), QSize(16, 8)) << "decoded as stored";
        ApplyGeometry(picture, Turned(Rotation::None, Mirror::None, true), exif);
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32), expected);
        EXPECT_EQ(StoredPictureSize(path, Turned(Rotation::None, Mirror::None, true)), expected.size());
    }
}

TEST(GeometryStage, AutoOrientTurnsAPhotoUprightOnlyWhenAsked)
{
    TempDir dir;
    // Orientation 6: the camera was turned, the picture is shown turned 90°
    // clockwise.
    const QString photo = OrientedJpeg(dir, QStringLiteral("photo.jpg"), 6);
    // The photo is stored 16 wide and 8 high with its left half black, so each `bytes` holds 128
    // pixels, or 256 bytes. Upright, the black half is on top, and a further clockwise turn takes
    // it to the right.
    const struct {
        const char* name;
        ConversionOptions options;
        QSize size;
        QByteArray bytes;
    } cases[] = {
        {"Off", ConversionOptions(), {16, 8}, Grey565("KKKKKKKKWWWWWWWW", 8)},
        // The black left columns become the top rows.
        {"On", Turned(Rotation::None, Mirror::None, true), {8, 16}, Grey565("KKKKKKKK", 8) + Grey565("WWWWWWWW", 8)},
        // Upright, then the rotation: half a turn from the stored pixels.
        {"OnAndCw90", Turned(Rotation::Cw90, Mirror::None, true), {16, 8}, Grey565("WWWWWWWWKKKKKKKK", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StoredPictureSize(photo, c.options), c.size);
        EXPECT_EQ(RawExport({photo}, Conversion(PixelFormat::Rgb565, c.options), dir).toHex(), c.bytes.toHex());
    }
    Orientation exif;
    // The size is reported as stored, with the orientation beside it: tag 6 is one quarter turn
    // clockwise and no mirror.
    EXPECT_EQ(ReadPictureSize(photo, &exif), QSize(16, 8));
    EXPECT_EQ(exif, (Orientation{1, false}));
    // `exif` still holds the turn of the first photo, so this also checks that a photo without a
    // turn resets it.
    EXPECT_EQ(ReadPictureSize(OrientedJpeg(dir, QStringLiteral("plain.jpg"), 0), &exif), QSize(16, 8));
    EXPECT_EQ(exif, Orientation());
}

TEST(Orientation, ComposesAsDoneOneAfterTheOther)
{
    const QImage picture = conversion_fixtures::Varied(5, 3);
    // The numbers 0 to 7 stand for all eight orientations: the remainder by 4 is the quarter
    // turns, and 4 or more sets the mirror. 6, for example, is {2, true}.
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) {
            const Orientation first{a % 4, a >= 4};
            const Orientation second{b % 4, b >= 4};
            SCOPED_TRACE(std::to_string(a) + " then " + std::to_string(b));
            // Turns and mirrors do not commute, so all 64 ordered pairs are tried. The 5 × 3
            // picture also shows a wrong count of quarter turns by its size.
            EXPECT_EQ(Oriented(Oriented(picture, first), second), Oriented(picture, first.Then(second)));
        }
    }
}
