// SPDX-License-Identifier: MIT
#include "convert/module_view.h"
#include "tests/gallery/gallery_fixture.h"

namespace {

// 130 × 130 is painted at its own size: no scaling between file and
// thumbnail. Channels take values that 5 and 6 bits cannot show.
QString WriteGradient(const TempDir& dir, const QString& name)
{
    // PNG keeps the pixels exactly, so the values set here are the ones a decoder gets back and
    // the tests can compare pixel by pixel.
    QImage image(ImageGallery::kThumbBox, ImageGallery::kThumbBox, QImage::Format_RGB32);
    // Dividing by the largest coordinate rather than by the size makes the ramps end at 255: x =
    // 129 gives 129 * 255 / 129 = 255, and the sum reaches 258 in the last corner.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 129, y * 255 / 129, (x + y) * 255 / 258));
    const QString path = dir.Path(name);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns a QString.
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Sets the format alone; the other settings keep their defaults, so a test that needs dithering or
// a byte order changes the returned copy.
Conversion AtDepth(PixelFormat depth)
{
    Conversion settings;
    settings.format = depth;
    return settings;
}

// A value an n-bit channel shows, expanded by bit replication.
bool IsLevel(int value, int bits)
{
    // For 5 bits, 130 gives level 16, which expands to 128 | 4 = 132, so 130 fails and 132 passes.
    // The second shift needs bits to be at least 4, or its count turns negative.
    const int level = value >> (8 - bits);
    return value == ((level << (8 - bits)) | (level >> (2 * bits - 8)));
}

// Gets one finished thumbnail synchronously. The request has to come first and the wait second:
// the read at the end expects a settled entry. The result is brought to RGB32 because QImage's ==
// also compares formats, so equal pixels in different formats would count as different.
QImage Settled(ThumbnailProvider& cache, const ThumbnailKey& key, QSize size)
{
    cache.Request({{key, size}});
    cache.WaitForIdle();
    bool settled = false;
    QImage image = cache.Thumbnail(key, size, &settled);
    EXPECT_TRUE(settled);
    return image.convertToFormat(QImage::Format_RGB32);
}

const QSize kBox(ImageGallery::kThumbBox, ImageGallery::kThumbBox);

}  // namespace

class GalleryModuleView : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the tests can all write g.png without
    // meeting each other's file.
    TempDir dir;
};

TEST_F(GalleryModuleView, SixteenBitThumbnailShowsOnlyTheModulesLevels)
{
    const QString path = WriteGradient(dir, QStringLiteral("g.png"));
    ThumbnailProvider cache(&ImageGallery::ThumbnailSizeFor);
    // The bare path converts to a key without a conversion, which stands for the plain picture.
    const QImage plain = Settled(cache, path, kBox);
    const QImage module = Settled(cache, ThumbnailKey(path, AtDepth(PixelFormat::Rgb565)), kBox);
    // Fatal on purpose: the loop below reads the plain image at the coordinates of this one.
    ASSERT_EQ(module.size(), kBox);
    EXPECT_NE(module, plain);
    int changed = 0;
    for (int y = 0; y < module.height(); ++y)
        for (int x = 0; x < module.width(); ++x) {
            const QRgb m = module.pixel(x, y);
            // Stops at the first bad pixel instead of reporting up to 16,900 of them.
            ASSERT_TRUE(IsLevel(qRed(m), 5) && IsLevel(qGreen(m), 6) && IsLevel(qBlue(m), 5)) << x << "," << y;
            changed += m != plain.pixel(x, y);
        }
    // More than 8,450 of the 16,900 pixels must differ. That is a low bar for a gradient, since 5
    // bits can show just 32 of the 256 values and 6 bits 64.
    EXPECT_GT(changed, module.width() * module.height() / 2);
    EXPECT_EQ(module, ModuleView(plain, AtDepth(PixelFormat::Rgb565)));
}

// The options reach the thumbnail: each dithering gives its own view of a
// gradient, the one ModuleView gives of the plain thumbnail.
TEST_F(GalleryModuleView, DitheringChangesTheSixteenBitView)
{
    const QString path = WriteGradient(dir, QStringLiteral("g.png"));
    ThumbnailProvider cache(&ImageGallery::ThumbnailSizeFor);
    const QImage plain = Settled(cache, path, kBox);
    // The same depth with default options is the reference that both ditherings below must differ
    // from.
    const QImage cut = Settled(cache, ThumbnailKey(path, AtDepth(PixelFormat::Rgb565)), kBox);
    for (const Dithering dithering : {Dithering::Diffusion, Dithering::Ordered}) {
        Conversion settings = AtDepth(PixelFormat::Rgb565);
        settings.options.dithering = dithering;
        const QImage dithered = Settled(cache, ThumbnailKey(path, settings), kBox);
        EXPECT_NE(dithered, cut) << DitheringName(dithering).toStdString();
        EXPECT_EQ(dithered, ModuleView(plain, settings)) << DitheringName(dithering).toStdString();
    }
}

TEST_F(GalleryModuleView, TwentyFourBitThumbnailIsThePictureItself)
{
    const QString path = WriteGradient(dir, QStringLiteral("g.png"));
    ThumbnailProvider cache(&ImageGallery::ThumbnailSizeFor);
    // With 8 bits for each channel nothing is lost, so the two keys must give equal pixels.
    EXPECT_EQ(Settled(cache, ThumbnailKey(path, AtDepth(PixelFormat::Rgb888)), kBox), Settled(cache, path, kBox));
}

// Each view of a file is decoded once and kept beside the others.
TEST_F(GalleryModuleView, EachViewIsCachedApart)
{
    const QString path = WriteGradient(dir, QStringLiteral("g.png"));
    ThumbnailProvider cache(&ImageGallery::ThumbnailSizeFor);
    Conversion ordered = AtDepth(PixelFormat::Rgb565);
    ordered.options.dithering = Dithering::Ordered;
    const ThumbnailKey keys[] = {ThumbnailKey(path), ThumbnailKey(path, AtDepth(PixelFormat::Rgb565)),
                                 ThumbnailKey(path, ordered), ThumbnailKey(path, AtDepth(PixelFormat::Rgb888))};
    // Settled waits until the cache is idle, so the count is final after each key and must rise by
    // exactly one: 1, 2, 3, 4. The 24-bit view costs a decode of its own although its pixels match
    // the plain ones.
    int decodes = 0;
    for (const ThumbnailKey& key : keys) {
        Settled(cache, key, kBox);
        EXPECT_EQ(cache.Decodes(), ++decodes);
    }
    EXPECT_EQ(cache.CachedThumbnails(), 4);
    // A second round over the same keys must be answered from the cache, leaving the count at 4.
    for (const ThumbnailKey& key : keys)
        Settled(cache, key, kBox);
    EXPECT_EQ(cache.Decodes(), decodes);
}

TEST_F(GalleryModuleView, SwitchingTheViewRepaintsFromTheCache)
{
    const QString path = WriteGradient(dir, QStringLiteral("g.png"));
    auto gallery = ShownGallery({300, 300});
    gallery->List().Add(path);
    gallery->UpdateLayout();
    // The image below the number and above the caption, which lie over the
    // corners of a square one.
    const QRect image(10, 22, ImageGallery::kThumbBox, ImageGallery::kThumbBox - 42);
    const QImage plain = PaintSettled(*gallery).copy(image);
    gallery->SetModuleView(AtDepth(PixelFormat::Rgb565));
    const QImage module = PaintSettled(*gallery).copy(image);
    // The thumbnail starts at y 10 in the viewport and the compared area at y 22, so the same rows
    // begin at 22 - 10 = 12 in the thumbnail itself.
    EXPECT_EQ(module, Settled(gallery->ThumbnailCache(), ThumbnailKey(path, AtDepth(PixelFormat::Rgb565)), kBox)
                          .copy(QRect(QPoint(0, 12), image.size())));
    EXPECT_NE(module, plain);
    // One decode for the plain view and one for the 16-bit view; asking the gallery's own cache
    // for the latter just above added none.
    const int decodes = gallery->ThumbnailCache().Decodes();
    EXPECT_EQ(decodes, 2);

    gallery->SetModuleView(std::nullopt);
    EXPECT_EQ(PaintSettled(*gallery).copy(image), plain);
    // The byte order of exports is not part of what the module shows.
    Conversion big = AtDepth(PixelFormat::Rgb565);
    // Differs from the earlier 16-bit settings in byte order alone, and must still find the cached
    // view: the count below stays at 2.
    big.options.byteOrder = ByteOrder::Big;
    gallery->SetModuleView(big);
    EXPECT_EQ(PaintSettled(*gallery).copy(image), module);
    EXPECT_EQ(gallery->ThumbnailCache().Decodes(), decodes);
}

class GalleryDoubleClick : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(GalleryDoubleClick, OnAnImageActivatesItOnceTheClickIsOver)
{
    auto gallery = ShownGallery({450, 300});
    // Both kinds of dragging are on, so the checks at the end can show that the presses of a
    // double click leave no drag behind and move nothing.
    gallery->EnableDragReorder(true);
    gallery->EnableDragOut(true);
    for (const char* name : {"a.png", "b.png"})
        gallery->List().Add(WritePicture(dir, QString::fromLatin1(name), 40, 40));
    gallery->UpdateLayout();
    const QStringList before = gallery->List().Paths();
    QSignalSpy activated(gallery.get(), &ImageGallery::pictureActivated);
    // Cells are 150 wide, so this is the centre of cell 1, the second picture.
    QTest::mouseDClick(gallery->viewport(), Qt::LeftButton, {}, QPoint(225, 75));
    EXPECT_EQ(activated.count(), 0);  // not from inside the click
    QCoreApplication::processEvents();
    // Fatal, since reading the first signal's arguments needs one to be there.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 1);
    EXPECT_EQ(gallery->List().Current(), 1);
    EXPECT_EQ(gallery->List().Paths(), before);
    EXPECT_FALSE(gallery->m_dragging);
    EXPECT_TRUE(gallery->m_dragWindow->isHidden());
}

TEST_F(GalleryDoubleClick, ElsewhereActivatesNothing)
{
    auto gallery = ShownGallery({450, 300});
    gallery->List().Add(WritePicture(dir, QStringLiteral("a.png"), 300, 100));  // shown 130 × 43
    gallery->UpdateLayout();
    QSignalSpy activated(gallery.get(), &ImageGallery::pictureActivated);
    // Beside the image in its cell, an empty cell, the right button.
    QTest::mouseDClick(gallery->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // With a single picture in the list, cell 1 is empty.
    QTest::mouseDClick(gallery->viewport(), Qt::LeftButton, {}, QPoint(225, 75));
    QTest::mouseDClick(gallery->viewport(), Qt::RightButton, {}, QPoint(75, 75));
    // Activation is posted, so without this step the count would be 0 even if one were on its way.
    QCoreApplication::processEvents();
    EXPECT_EQ(activated.count(), 0);
}

// After a double click, a press and a drag still move the picture.
TEST_F(GalleryDoubleClick, LeavesDraggingAsItWas)
{
    auto gallery = ShownGallery({450, 300});
    gallery->EnableDragReorder(true);
    const QString a = WritePicture(dir, QStringLiteral("a.png"), 40, 40);
    const QString b = WritePicture(dir, QStringLiteral("b.png"), 40, 40);
    gallery->List().Add(a);
    gallery->List().Add(b);
    gallery->UpdateLayout();
    QTest::mouseDClick(gallery->viewport(), Qt::LeftButton, {}, QPoint(75, 75));
    // Delivers the posted activation before the next press, so that the drag starts with the
    // double click finished.
    QCoreApplication::processEvents();
    QTest::mousePress(gallery->viewport(), Qt::LeftButton, {}, QPoint(75, 75));
    QTest::mouseMove(gallery->viewport(), QPoint(200, 75));
    // Cell 1 spans x 150 to 299 with its centre at 225. The first move is over its left half,
    // where a drop would leave the order alone; this one is over the right half, so a lands after
    // b.
    QTest::mouseMove(gallery->viewport(), QPoint(290, 75));
    QTest::mouseRelease(gallery->viewport(), Qt::LeftButton, {}, QPoint(290, 75));
    EXPECT_EQ(gallery->List().Paths(), (QStringList{b, a}));
}
