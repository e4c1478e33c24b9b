// SPDX-License-Identifier: MIT
// The preview's zoom, panning, pixel readout and transparency, on a window
// of its own. Texts are the Chinese source texts.
#include "app/pixel_view.h"
#include "app/preview_window.h"
#include "convert/image_services.h"
#include "convert/module_view.h"
#include "convert/pixel_encoding.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Colours 5 and 6 bits cannot show, different at every pixel, and one pixel
// whose value is worked out by hand.
QImage Pattern(int width, int height)
{
    // With 32 bits a pixel setPixel stores the exact value given, and qRgb sets alpha to 255, so
    // the pattern is opaque.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((7 + x * 3) & 255, (3 + y * 5) & 255, (250 - x - y) & 255));
    // Worked by hand for 16 bits: 0x12 >> 3 = 2, 0x34 >> 2 = 13 and 0x56 >> 3 = 10, so 2 << 11 |
    // 13 << 5 | 10 = 0x11AA. The picture must be at least 4 by 5 pixels to hold this point.
    image.setPixel(3, 4, qRgb(0x12, 0x34, 0x56));
    return image;
}

void Wheel(QWidget* target, QPoint at, int delta)
{
    // The pixel delta stays empty and the turn goes in the angle delta, where 120 is one notch of
    // a usual wheel; positive zooms in here, negative out. The point is in the target's own
    // coordinates.
    QWheelEvent event(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent returns once the event has been handled, so callers can check the window right
    // away, and the event may live on the stack.
    QApplication::sendEvent(target, &event);
}

// The pointer over a widget point, no button held: straight to the widget,
// whatever the window system last saw of the pointer.
void Hover(QWidget* target, QPoint at)
{
    // Both the changed button and the held buttons are none, so the view cannot take the move for
    // a drag.
    QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

QPoint Scroll(const QScrollArea* area) { return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()}; }

// A scroll bar clamps to its range, so the picture must already have the zoom that makes the
// target reachable.
void ScrollTo(QScrollArea* area, QPoint to)
{
    area->horizontalScrollBar()->setValue(to.x());
    area->verticalScrollBar()->setValue(to.y());
}

}  // namespace

// Each test calls Open once before it uses the window; path is empty until then. The two panes sit
// in scroll areas of their own, and many checks compare their positions, since both must move
// together.
class PreviewWindowTest : public ::testing::Test {
protected:
    void Open(const QImage& picture, const Conversion& settings = {})
    {
        // The picture goes through a real PNG file because the window loads from a path, and tests
        // can load the same file again for comparison.
        path = export_fixtures::Save(dir, QStringLiteral("p.png"), picture);
        ASSERT_TRUE(preview.ShowPicture(path, settings));
        preview.resize(700, 400);
        preview.show();
        // The panes' viewports get their real sizes when the window is shown, and anchors and
        // scroll ranges depend on those. At 700 by 400 the window is smaller than the 800 by 600
        // pictures, so these can scroll.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    }
    // The picture's pixel under a point of the original pane's viewport.
    QPoint PixelUnder(QPoint viewportPoint) const
    {
        PixelView* view = preview.OriginalView();
        // The view moves inside the viewport when scrolled, so mapFrom adds the scroll offset
        // before the view undoes its zoom.
        return view->PixelAt(view->mapFrom(preview.OriginalArea()->viewport(), QPointF(viewportPoint)));
    }

    TempDir dir;
    PreviewWindow preview;
    QString path;
};

TEST_F(PreviewWindowTest, WheelZoomsBothPanesAroundThePointer)
{
    Open(Pattern(800, 600));
    ScrollTo(preview.OriginalArea(), {50, 40});
    const QPoint anchor(100, 80);
    // At 100% the pixel is scroll plus point: 50 + 100 and 40 + 80. The anchor tests below mean
    // nothing if this does not hold, hence the assertion.
    ASSERT_EQ(PixelUnder(anchor), QPoint(150, 120));
    PixelView* view = preview.OriginalView();
    Wheel(view, view->mapFrom(preview.OriginalArea()->viewport(), anchor), 120);
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), PreviewWindow::kWheelStep);
    EXPECT_EQ(preview.ZoomLabel()->text(), QStringLiteral("125%"));
    EXPECT_EQ(preview.ResultView()->Zoom(), preview.ZoomFactor());
    EXPECT_EQ(view->size(), QSize(1000, 750));
    // Column 150 now spans 187.5 to 188.75 in the view, so with the anchor at 100 the horizontal
    // scroll has to be 88; rounding down to 87 would bring column 149 under the pointer.
    EXPECT_EQ(PixelUnder(anchor), QPoint(150, 120));
    EXPECT_EQ(Scroll(preview.ModuleArea()), Scroll(preview.OriginalArea()));

    // The module pane's wheel does the same; back out again.
    PixelView* module = preview.ResultView();
    // The anchor is mapped afresh through the module pane, since the zoom moved the views and the
    // earlier view point no longer lies under it.
    Wheel(module, module->mapFrom(preview.ModuleArea()->viewport(), anchor), -120);
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), 1.0);
    EXPECT_EQ(PixelUnder(anchor), QPoint(150, 120));
    EXPECT_EQ(Scroll(preview.ModuleArea()), Scroll(preview.OriginalArea()));

    // Within bounds however far the wheel turns.
    for (int i = 0; i < 40; ++i)
        Wheel(view, QPoint(10, 10), 120);
    // Forty notches would be 1.25 to the power of 40, far past the limit of 64, so the factor must
    // have been held there.
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), PreviewWindow::kMaxZoom);
    EXPECT_EQ(preview.ZoomLabel()->text(), QStringLiteral("6400%"));
}

// Fitting follows the window until the wheel takes over; a fit below the
// wheel's least zoom stays as it is until the wheel zooms in.
TEST_F(PreviewWindowTest, WheelEndsFittingToTheWindow)
{
    // So wide that the fit is under 700 / 8000 = 0.0875, which is below the least zoom the wheel
    // allows.
    Open(Pattern(8000, 400));
    preview.ZoomList()->setCurrentIndex(PreviewWindow::Fit);
    const double fit = preview.ZoomFactor();
    ASSERT_LT(fit, PreviewWindow::kMinZoom);
    PixelView* view = preview.OriginalView();
    Wheel(view, QPoint(5, 5), -120);
    // Zooming out from below the minimum must not jump up to the minimum, which would enlarge the
    // picture on a turn meant to shrink it.
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), fit);
    Wheel(view, QPoint(5, 5), 120);
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), fit * PreviewWindow::kWheelStep);
    preview.resize(900, 500);
    // Were fitting still on, the larger window would have changed the factor.
    EXPECT_DOUBLE_EQ(preview.ZoomFactor(), fit * PreviewWindow::kWheelStep);
}

TEST_F(PreviewWindowTest, ZoomListKeepsTheMiddleWhereItWas)
{
    Open(Pattern(800, 600));
    ScrollTo(preview.OriginalArea(), {100, 60});
    // The size depends on the style's frames and scroll bars, so the middle is measured and not
    // written as a number.
    const QSize viewport = preview.OriginalArea()->viewport()->size();
    const QPoint middle(viewport.width() / 2, viewport.height() / 2);
    const QPoint before = PixelUnder(middle);
    EXPECT_EQ(before, QPoint(100 + middle.x(), 60 + middle.y()));
    // Setting the index goes through the list's change signal, as a choice by the user does.
    preview.ZoomList()->setCurrentIndex(PreviewWindow::Zoom200);
    EXPECT_EQ(PixelUnder(middle), before);
    preview.ZoomList()->setCurrentIndex(PreviewWindow::Zoom400);
    EXPECT_EQ(PixelUnder(middle), before);
    EXPECT_NE(Scroll(preview.OriginalArea()), QPoint(0, 0)) << "no jump to the top left";
    EXPECT_EQ(Scroll(preview.ModuleArea()), Scroll(preview.OriginalArea()));
}

TEST_F(PreviewWindowTest, DragPansBothPanes)
{
    Open(Pattern(800, 600));
    // At 200% the view is 1600 by 1200, which leaves room to scroll on both sides of (100, 100),
    // so no step of the drag is clamped.
    preview.ZoomList()->setCurrentIndex(PreviewWindow::Zoom200);
    ScrollTo(preview.OriginalArea(), {100, 100});
    PixelView* view = preview.OriginalView();
    // Viewport point (150, 150) at scroll (100, 100) is view point (250, 250).
    const QPoint from = view->mapFrom(preview.OriginalArea()->viewport(), QPoint(150, 150));
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + QPoint(-30, -20));
    // The view moved under the pointer: the next step is from where it is now.
    QTest::mouseMove(view, from + QPoint(-30, -20) + QPoint(30, 20) + QPoint(-10, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(-10, 5));
    // The scroll goes against the pointer: the first step adds (30, 20), the second (10, -5),
    // ending at (140, 115). Measuring the second step from the stale position would give a
    // different sum.
    EXPECT_EQ(Scroll(preview.OriginalArea()), QPoint(100 + 30 + 10, 100 + 20 - 5));
    EXPECT_EQ(Scroll(preview.ModuleArea()), Scroll(preview.OriginalArea()));
}

TEST_F(PreviewWindowTest, PixelUnderThePointerIsNamedAsPictureAndModuleHaveIt)
{
    Open(Pattern(40, 30));
    preview.ZoomList()->setCurrentIndex(PreviewWindow::Zoom400);
    PixelView* view = preview.OriginalView();
    // At 400% a pixel is a block of 4 by 4, so view point (13, 19) lies in pixel (3, 4). The
    // offsets 1 and 3 keep it off the block's corner.
    Hover(view, QPoint(3 * 4 + 1, 4 * 4 + 3));
    EXPECT_EQ(preview.PixelLabel()->text(), QStringLiteral("(3, 4)  原图 RGBA(18, 52, 86, 255)  模块值 0x11AA"));
    // The module pane names the same pixel the same way.
    Hover(preview.ResultView(), QPoint(3 * 4 + 2, 4 * 4));
    EXPECT_EQ(preview.PixelLabel()->text(), QStringLiteral("(3, 4)  原图 RGBA(18, 52, 86, 255)  模块值 0x11AA"));

    Conversion at24;
    at24.format = PixelFormat::Rgb888;
    // Changes the depth on the open picture. The 24-bit value keeps all the bits, so the three
    // bytes of the pixel read straight through as 0x123456.
    preview.ShowSettings(at24);
    Hover(view, QPoint(3 * 4 + 1, 4 * 4 + 3));
    EXPECT_EQ(preview.PixelLabel()->text(), QStringLiteral("(3, 4)  原图 RGBA(18, 52, 86, 255)  模块值 0x123456"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view, &leave);
    EXPECT_EQ(preview.PixelLabel()->text(), QString());
}

// The value named is the one the module gets, dithering and a background
// for transparent pixels included: the bytes the encoder writes.
TEST_F(PreviewWindowTest, ModuleValueIsTheEncodedPixel)
{
    QImage picture = Pattern(40, 30);
    // Row 7 gets every alpha from 0 to 39 * 6 = 234, so the background shows through by a
    // different amount at each pixel.
    for (int x = 0; x < 40; ++x)
        picture.setPixel(x, 7, qRgba(200, 100, 50, x * 6));
    Conversion settings;
    settings.options.dithering = Dithering::Diffusion;
    settings.options.background = 0x336699;
    Open(picture, settings);
    // The expected bytes come from the encoder run on the same file with the same settings,
    // independently of what the window computed.
    const QImage loaded = LoadPicture(path);
    std::vector<uint8_t> encoded(ConvertedSize(40, 30, PixelFormat::Rgb565));
    EncodeImage(loaded, settings.ForModule(), encoded.data());
    const QImage& shown = preview.ResultView()->Image();
    // The corners, the pixel worked out by hand, and two from the translucent row, with alpha 17 *
    // 6 = 102 and 39 * 6 = 234.
    for (const QPoint p : {QPoint(0, 0), QPoint(3, 4), QPoint(17, 7), QPoint(39, 7), QPoint(39, 29), QPoint(20, 15)}) {
        // Two bytes a pixel, row by row without padding: (17, 7) is pixel 7 * 40 + 17 = 297, at
        // byte 594.
        const size_t at = 2 * size_t(p.y() * 40 + p.x());
        // The encoder writes the low byte first.
        const uint value = encoded[at] | uint(encoded[at + 1]) << 8;
        const QString text = PreviewWindow::PixelText(p, loaded.pixel(p), shown.pixel(p), PixelFormat::Rgb565);
        // Padded to four digits, so a dark pixel reads 0x0000 and not 0x0. Only the digits are
        // upper-cased; the x of the prefix stays small.
        EXPECT_TRUE(text.endsWith(QStringLiteral("模块值 0x") + QString::number(value, 16).rightJustified(4, u'0').toUpper()))
            << text.toStdString();
    }
}

TEST(PreviewPixelText, NamesBothValues)
{
    // The original is named as stored, even when fully transparent, while the module value comes
    // from the shown colour alone. In the third case red 0x84 >> 3 = 16, and 16 << 11 = 0x8000.
    const struct {
        QPoint pixel;
        QRgb original;
        QRgb shown;
        PixelFormat depth;
        const char* text;
    } cases[] = {
        {{0, 0}, qRgba(255, 255, 255, 255), 0xFFFFFFFF, PixelFormat::Rgb565, "(0, 0)  原图 RGBA(255, 255, 255, 255)  模块值 0xFFFF"},
        {{5, 9}, qRgba(1, 2, 3, 0), 0xFF000000, PixelFormat::Rgb565, "(5, 9)  原图 RGBA(1, 2, 3, 0)  模块值 0x0000"},
        {{1, 2}, qRgba(255, 0, 0, 128), 0xFF840000, PixelFormat::Rgb565, "(1, 2)  原图 RGBA(255, 0, 0, 128)  模块值 0x8000"},
        {{7, 7}, qRgba(0, 9, 10, 255), 0xFF00090A, PixelFormat::Rgb888, "(7, 7)  原图 RGBA(0, 9, 10, 255)  模块值 0x00090A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewWindow::PixelText(c.pixel, c.original, c.shown, c.depth), QString::fromUtf8(c.text)) << c.text;
}

TEST_F(PreviewWindowTest, TransparencyShowsACheckerboard)
{
    QImage picture(32, 16, QImage::Format_ARGB32);
    // The left half stays transparent for the checkerboard; the right half is made opaque blue to
    // show that no square covers it.
    picture.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            picture.setPixel(x, y, qRgba(0, 0, 255, 255));
    Open(picture);
    const QImage shot = preview.OriginalView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // One grabbed pixel per picture pixel, which the pixel positions below depend on: the zoom is
    // 100% and the screen is not scaled.
    ASSERT_EQ(shot.size(), QSize(32, 16));
    const QRgb light = qRgb(204, 204, 204), dark = qRgb(153, 153, 153);
    // The square must be smaller than 16, or pixel (s, 0) would fall in the blue half and (0, s)
    // outside the picture.
    const int s = PixelView::kCheckerSquare;
    EXPECT_EQ(shot.pixel(0, 0), light);
    EXPECT_EQ(shot.pixel(s - 1, s - 1), light);
    EXPECT_EQ(shot.pixel(s, 0), dark);
    EXPECT_EQ(shot.pixel(0, s), dark);
    EXPECT_EQ(shot.pixel(s, s), light);
    EXPECT_EQ(shot.pixel(20, 3), qRgb(0, 0, 255));
    // The module shows no transparency: its pane is the module's view itself.
    const QImage module = preview.ResultView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Comparing two QImages also compares their formats, which is why the grab is converted first.
    EXPECT_EQ(module, ModuleView(LoadPicture(path), Conversion()));
}

TEST_F(PreviewWindowTest, BothPanesShowThePictureTurnedAsTheOptionsSay)
{
    Conversion turned;
    turned.options.rotation = Rotation::Cw90;
    Open(Pattern(30, 20), turned);
    // Pixel (0, 0) stored is the picture's bottom-left one.
    ASSERT_EQ(preview.OriginalView()->Image().size(), QSize(20, 30));
    ASSERT_EQ(preview.ResultView()->Image().size(), QSize(20, 30));
    EXPECT_EQ(preview.OriginalView()->Image().pixel(0, 0), Pattern(30, 20).pixel(0, 19));
    EXPECT_TRUE(preview.SizeLabel()->text().startsWith(QStringLiteral("20 × 30 像素，"))) << preview.SizeLabel()->text().toStdString();
    EXPECT_TRUE(preview.SizeLabel()->text().endsWith(QStringLiteral("，顺时针90°")));
    // Back to upright when the options change.
    preview.ShowSettings(Conversion());
    // ShowSettings alone turns the picture back; the file is not opened again by the test.
    EXPECT_EQ(preview.OriginalView()->Image().size(), QSize(30, 20));
    EXPECT_EQ(preview.ResultView()->Image().size(), QSize(30, 20));
    EXPECT_TRUE(preview.SizeLabel()->text().startsWith(QStringLiteral("30 × 20 像素，")));
}
