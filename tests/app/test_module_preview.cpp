// SPDX-License-Identifier: MIT
#include "app/preview_window.h"
#include "app/pixel_view.h"
#include "convert/image_services.h"
#include "convert/module_view.h"
#include "tests/app/scripted_window.h"
#include "tests/app/window_controls.h"
#include "tests/common/export_fixtures.h"
#include "tests/common/temp_dir.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Colours that 5 and 6 bits cannot show, all different.
QImage Colours(int width, int height)
{
    // Red grows by 6 with x and green by 8 with y, so no two pixels are alike. This holds up to 42
    // by 32 pixels, beyond which the values pass 255 and wrap. At 40 by 30 the largest are red 241
    // and green 235.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(7 + x * 6, 3 + y * 8, 250 - x - y));
    return image;
}

QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

}  // namespace

// Starts each test with a shown window and two real picture files, a (40 by 30) at index 0 and b
// (20 by 10) at index 1. The directory is declared before the window and is therefore destroyed
// after it, so the files outlive the window that shows them.
class ModulePreview : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = export_fixtures::Save(dir, QStringLiteral("a.png"), Colours(40, 30));
        b = export_fixtures::Save(dir, QStringLiteral("b.png"), Colours(20, 10));
        w.Import({a, b});
        w.dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
    }
    // Gives nullptr until a preview has been opened, which the tests use to show that none was.
    PreviewWindow* Preview() const { return w.dlg.findChild<PreviewWindow*>(); }

    TempDir dir;
    ScriptedWindow w;
    QString a, b;
};

TEST_F(ModulePreview, DoubleClickOnAThumbnailOpensItBesideTheModulesView)
{
    // The point lies within the first thumbnail, which then also becomes the current picture.
    QTest::mouseDClick(w.dlg.Gallery().viewport(), Qt::LeftButton, {}, QPoint(75, 75));
    QCoreApplication::processEvents();
    PreviewWindow* preview = Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(w.dlg.Gallery().List().Current(), 0);
    EXPECT_EQ(preview->OriginalView()->Image(), LoadPicture(a));
    // The expected image comes from the same conversion the window would use now, so the test
    // checks the wiring and not the colours themselves.
    const QImage module = ModuleView(LoadPicture(a), w.dlg.CurrentConversion());
    EXPECT_EQ(preview->ResultView()->Image(), module);
    // Images of different formats compare as unequal whatever they show. Bringing both to one
    // format makes this a comparison of pixels, which proves that the view is not just the
    // original again.
    EXPECT_NE(module.convertToFormat(QImage::Format_ARGB32), LoadPicture(a));
    // 40 × 30 pixels at 2 bytes each give 2400.
    EXPECT_EQ(preview->SizeLabel()->text(), QStringLiteral("40 × 30 像素，16位转换后 2400 字节"));
    EXPECT_EQ(w.List(), (QStringList{a, b}));
}

TEST_F(ModulePreview, ZoomsOneToOneTwoFourAndToFit)
{
    // Without a current picture the command does nothing, and no empty window is left behind.
    Trigger(w.dlg, Cmd::ModulePreview);  // no current picture
    EXPECT_EQ(Preview(), nullptr);
    w.dlg.Gallery().List().SetCurrent(0);
    Trigger(w.dlg, Cmd::ModulePreview);
    PreviewWindow* preview = Preview();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    EXPECT_EQ(Items(preview->ZoomList()),
              (QStringList{QStringLiteral("适合窗口"), QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%")}));
    EXPECT_EQ(preview->ZoomList()->currentText(), QStringLiteral("100%"));
    // Ends with 100% after the larger steps, so shrinking back is covered too. Both views must
    // change together.
    for (auto [index, size] : {std::pair{2, QSize(80, 60)}, std::pair{3, QSize(160, 120)}, std::pair{1, QSize(40, 30)}}) {
        preview->ZoomList()->setCurrentIndex(index);
        EXPECT_EQ(preview->OriginalView()->size(), size) << index;
        EXPECT_EQ(preview->ResultView()->size(), size) << index;
    }
    preview->resize(700, 400);
    preview->ZoomList()->setCurrentIndex(PreviewWindow::Fit);
    // The space without scroll bars, so the result does not depend on whether bars were showing at
    // the zoom before.
    const QSize room = preview->OriginalArea()->maximumViewportSize();
    // The smaller ratio wins, so the whole picture stays visible. A space of 320 by 300 gives 8
    // and 10, hence 8 and a view of 320 by 240.
    const double fit = std::min(room.width() / 40.0, room.height() / 30.0);
    EXPECT_DOUBLE_EQ(preview->ZoomFactor(), fit);
    EXPECT_GT(fit, 1.0);
    const QSize shown = preview->OriginalView()->size();
    EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height());
    // expandedTo takes the larger value on each side, so an unchanged result means that the view
    // exceeds the space in neither direction.
    EXPECT_TRUE(room.expandedTo(shown) == room);
    // Fitting follows the window.
    preview->resize(900, 600);
    // The zoom was not chosen again: the larger window alone has to raise the factor.
    EXPECT_GT(preview->ZoomFactor(), fit);
}

// Each pixel of the module's view shows as a square of its own colour.
TEST_F(ModulePreview, PixelsAreScaledWithoutBlending)
{
    w.dlg.Gallery().List().SetCurrent(1);
    Trigger(w.dlg, Cmd::ModulePreview);
    PreviewWindow* preview = Preview();
    ASSERT_NE(preview, nullptr);
    preview->ZoomList()->setCurrentIndex(PreviewWindow::Zoom400);
    // Takes what is really painted, since blending would happen while drawing and not in the
    // stored image.
    const QImage shot = preview->ResultView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage module = ModuleView(LoadPicture(b), w.dlg.CurrentConversion());
    // Four times 20 by 10.
    ASSERT_EQ(shot.size(), QSize(80, 40));
    // Dividing by 4 leads from a painted pixel back to its source. Pixel (7, 5), for one, must
    // have the colour of (1, 1).
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_EQ(shot.pixel(x, y), module.pixel(x / 4, y / 4)) << x << "," << y;
}

TEST_F(ModulePreview, OneWindowShowsTheLatestPictureWithTheSettingsShown)
{
    w.dlg.Gallery().List().SetCurrent(0);
    Trigger(w.dlg, Cmd::ModulePreview);
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    Conversion options;
    options.options.dithering = Dithering::Ordered;
    options.options.background = 0x000000;
    w.dlg.SetConversionOptions(options.options);
    w.dlg.Gallery().List().SetCurrent(1);
    Trigger(w.dlg, Cmd::ModulePreview);
    // The second call reuses the open window and does not add another.
    EXPECT_EQ(w.dlg.findChildren<PreviewWindow*>().size(), 1);
    PreviewWindow* preview = Preview();
    EXPECT_EQ(preview->OriginalView()->Image(), LoadPicture(b));
    EXPECT_EQ(preview->ResultView()->Image(), ModuleView(LoadPicture(b), w.dlg.CurrentConversion()));
    // 20 × 10 pixels at 3 bytes give 600. Settings other than the default are added to the text.
    EXPECT_EQ(preview->SizeLabel()->text(), QStringLiteral("20 × 10 像素，24位转换后 600 字节，有序抖动，背景 000000"));
}

TEST_F(ModulePreview, AnOpenPreviewFollowsTheSettings)
{
    w.dlg.Gallery().List().SetCurrent(0);
    Trigger(w.dlg, Cmd::ModulePreview);
    PreviewWindow* preview = Preview();
    ASSERT_NE(preview, nullptr);
    const QImage at16 = preview->ResultView()->Image();
    // The command is not run again after this; the open window has to follow the list by itself.
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    EXPECT_EQ(preview->ResultView()->Image(), ModuleView(LoadPicture(a), w.dlg.CurrentConversion()));
    EXPECT_NE(preview->ResultView()->Image(), at16);
    EXPECT_EQ(preview->SizeLabel()->text(), QStringLiteral("40 × 30 像素，24位转换后 3600 字节"));
    // The key names the image data, not its looks: an image computed anew has another key even
    // when its pixels are equal. The same key after the change thus shows that nothing was
    // converted again.
    const qint64 at24 = preview->ResultView()->Image().cacheKey();
    Conversion big;
    big.options.byteOrder = ByteOrder::Big;
    w.dlg.SetConversionOptions(big.options);
    // The text follows the byte order even though the picture does not.
    EXPECT_EQ(preview->SizeLabel()->text(), QStringLiteral("40 × 30 像素，24位转换后 3600 字节，高字节在前"));
    EXPECT_EQ(preview->ResultView()->Image().cacheKey(), at24) << "the byte order does not change the module's view";
    EXPECT_EQ(preview->OriginalView()->Image(), LoadPicture(a));
}

TEST_F(ModulePreview, APictureThatCannotBeReadIsSaidSo)
{
    const QString broken = dir.Write(QStringLiteral("broken.png"), export_fixtures::NotAPicture());
    w.Import({broken});
    // Index 2, behind the two pictures of the fixture.
    w.dlg.Gallery().List().SetCurrent(2);
    Trigger(w.dlg, Cmd::ModulePreview);
    // The message takes the place of the window, and it names the file.
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(w.prompts->MessageTexts(), (QStringList{QStringLiteral("无法读取图片：") + broken}));
}

TEST(ModulePreviewSizeText, GivesWidthTimesHeightTimesBytesPerPixel)
{
    Conversion big;
    big.options.byteOrder = ByteOrder::Big;
    Conversion at24;
    at24.format = PixelFormat::Rgb888;
    // The default is 16 bits, so 320 × 240 gives 153600 bytes, and 230400 at 24 bits. The last
    // case gives 12884508675, more than 32 bits can hold, so the product has to be computed in 64.
    const struct {
        QSize size;
        Conversion settings;
        const char* text;
    } cases[] = {
        {{320, 240}, Conversion(), "320 × 240 像素，16位转换后 153600 字节"},
        {{320, 240}, at24, "320 × 240 像素，24位转换后 230400 字节"},
        {{1, 1}, big, "1 × 1 像素，16位转换后 2 字节，高字节在前"},
        {{65535, 65535}, at24, "65535 × 65535 像素，24位转换后 12884508675 字节"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewWindow::SizeText(c.size, c.settings), QString::fromUtf8(c.text)) << c.text;
}
