// SPDX-License-Identifier: MIT
#include "pictures/thumbnail_provider.h"
#include "tests/common/orientation_fixtures.h"
#include "tests/pictures/pictures_fixture.h"

#include <QFile>
#include <QSignalSpy>

namespace {

// Checks the provider's cache in memory with a rule that halves the picture, so 60x40 gives a
// 30x20 thumbnail. The tests follow a wish from Request through the workers to Thumbnail or
// Lookup, which answer from what is known at that moment and set settled once no better answer is
// coming. WaitForIdle stands between asking and checking because decoding runs in the background.
// The counters for decodes and header reads show what was remembered, and the last tests check
// colours and turned pictures by their pixels.
QSize HalfSize(QSize picture) { return picture.isEmpty() ? QSize() : picture / 2; }

}  // namespace

class ThumbnailCache : public ::testing::Test {
protected:
    TempDir dir;
};


TEST_F(ThumbnailCache, DecodesOnRequestAndAnnounces)
{
    ThumbnailProvider cache(&HalfSize);
    const QString path = WritePicture(dir, QStringLiteral("a.jpg"), 400, 300, QColor(0, 0, 250));
    // Starts as true so that the check below shows Thumbnail really set it to false.
    bool settled = true;
    EXPECT_TRUE(cache.Thumbnail(path, {200, 150}, &settled).isNull());
    EXPECT_FALSE(settled);
    QSignalSpy ready(&cache, &ThumbnailProvider::thumbnailReady);
    cache.Request({{path, QSize(200, 150)}});
    cache.WaitForIdle();
    ASSERT_EQ(ready.count(), 1);  // announced before the worker counts as done
    EXPECT_EQ(ready.at(0).at(0).toString(), path);
    const QImage thumb = cache.Thumbnail(path, {200, 150}, &settled);
    EXPECT_TRUE(settled);
    ASSERT_EQ(thumb.size(), QSize(200, 150));
    EXPECT_TRUE(Near(QColor(thumb.pixel(100, 75)), QColor(0, 0, 250), 8));
    // The one cached image is the whole cost, counted by its bytes.
    EXPECT_EQ(cache.CostBytes(), thumb.sizeInBytes());
}

TEST_F(ThumbnailCache, LookAheadWishUsesTheSizeRule)
{
    ThumbnailProvider cache(&HalfSize);
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 60, 40);
    // An empty size leaves the choice to the size rule: HalfSize turns 60x40 into 30x20.
    cache.Request({{path, QSize()}});
    cache.WaitForIdle();
    EXPECT_EQ(cache.Thumbnail(path, {30, 20}).size(), QSize(30, 20));
}

TEST_F(ThumbnailCache, LookupGivesSizeAndThumbnailByTheSizeRule)
{
    ThumbnailProvider cache(&HalfSize);
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 60, 40);
    ThumbnailProvider::Shown shown = cache.Lookup(path);
    // Both sizes are there at once, before anything was decoded, as the header is enough for them.
    EXPECT_EQ(shown.pictureSize, QSize(60, 40));
    EXPECT_EQ(shown.thumbnailSize, QSize(30, 20));
    EXPECT_TRUE(shown.thumbnail.isNull());
    EXPECT_FALSE(shown.settled);
    cache.Request({{path, shown.thumbnailSize}});
    cache.WaitForIdle();
    shown = cache.Lookup(path);
    EXPECT_TRUE(shown.settled);
    EXPECT_EQ(shown.thumbnail.size(), QSize(30, 20));
    // Two lookups and a request cost one header read.
    EXPECT_EQ(cache.HeaderReads(), 1);

    // No thumbnail to wait for when the file gives no picture.
    shown = cache.Lookup(dir.Path(QStringLiteral("missing.png")));
    EXPECT_EQ(shown.pictureSize, QSize(0, 0));
    EXPECT_TRUE(shown.thumbnail.isNull());
    EXPECT_TRUE(shown.settled);
}

TEST_F(ThumbnailCache, UnchangedFileIsNotDecodedAgain)
{
    ThumbnailProvider cache(&HalfSize);
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 60, 40);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.PictureSize(path), QSize(60, 40));
        // Both wishes come down to 30x20; six of them over the three rounds still cost a single
        // decode.
        cache.Request({{path, QSize(30, 20)}, {path, QSize()}});
        cache.WaitForIdle();
    }
    EXPECT_EQ(cache.Decodes(), 1);
    EXPECT_EQ(cache.HeaderReads(), 1);
}

TEST_F(ThumbnailCache, ChangedFileIsReadAgain)
{
    ThumbnailProvider cache(&HalfSize);
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 60, 40, Qt::red);
    cache.PictureSize(path);
    cache.Request({{path, QSize(30, 20)}});
    cache.WaitForIdle();
    ASSERT_FALSE(cache.Thumbnail(path, {30, 20}).isNull());

    // Same path, new content. The width changes as well, so the size shows that the header was
    // read anew.
    WritePicture(dir, QStringLiteral("a.png"), 80, 40, Qt::green);
    EXPECT_EQ(cache.PictureSize(path), QSize(80, 40));
    EXPECT_EQ(cache.HeaderReads(), 2);
    bool settled = true;
    EXPECT_TRUE(cache.Thumbnail(path, {40, 20}, &settled).isNull());  // never the old content
    EXPECT_FALSE(settled);
    cache.Request({{path, QSize(40, 20)}});
    cache.WaitForIdle();
    const QImage thumb = cache.Thumbnail(path, {40, 20});
    ASSERT_FALSE(thumb.isNull());
    EXPECT_TRUE(Near(QColor(thumb.pixel(20, 10)), Qt::green));

    QFile::remove(path);
    EXPECT_EQ(cache.PictureSize(path), QSize(0, 0));
    // The green thumbnail was cached a moment ago; with the file gone it is no longer given out.
    EXPECT_TRUE(cache.Thumbnail(path, {40, 20}).isNull());
}

TEST_F(ThumbnailCache, UndecodableFileIsTriedOnce)
{
    ThumbnailProvider cache(&HalfSize);
    // A valid header with the pixel data cut off.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString full = dir.Path(QStringLiteral("full.png"));
    ASSERT_TRUE(image.save(full, "PNG"));
    // A PNG starts with an 8-byte signature and a 25-byte IHDR chunk, so 60 bytes hold the whole
    // header but not all the pixel data.
    const QString path = dir.Write(QStringLiteral("cut.png"), TempDir::Read(full).left(60));
    for (int i = 0; i < 3; ++i) {
        cache.Request({{path, QSize(32, 32)}});
        cache.WaitForIdle();
    }
    bool settled = false;
    EXPECT_TRUE(cache.Thumbnail(path, {32, 32}, &settled).isNull());
    // Settled with a null image means the failure is final for this file as it stands, so three
    // requests made one attempt.
    EXPECT_TRUE(settled);
    EXPECT_EQ(cache.Decodes(), 1);
}

TEST_F(ThumbnailCache, StaysWithinItsMemoryBound)
{
    const qint64 one = QImage(50, 50, QImage::Format_ARGB32_Premultiplied).sizeInBytes();
    // One thumbnail takes 50 * 50 * 4 = 10,000 bytes, so the bound of 50,000 holds five.
    ThumbnailProvider cache(&HalfSize, SharedThumbnails(dir.Path(QStringLiteral("thumbnails"))), 5 * one);
    QList<ThumbnailProvider::Wish> wishes;
    for (int i = 0; i < 20; ++i)
        wishes.append({WritePicture(dir, QStringLiteral("p%1.png").arg(i), 100, 100), QSize(50, 50)});
    // One wish at a time, so the order of use is fixed: after twenty, pictures 15 to 19 remain and
    // 0 is long gone.
    for (const ThumbnailProvider::Wish& wish : wishes) {
        cache.Request({wish});
        cache.WaitForIdle();
        EXPECT_LE(cache.CostBytes(), cache.BoundBytes());
    }
    EXPECT_EQ(cache.CachedThumbnails(), 5);
    // The least recently used went first.
    EXPECT_FALSE(cache.Thumbnail(wishes.at(19).key, {50, 50}).isNull());
    EXPECT_TRUE(cache.Thumbnail(wishes.at(0).key, {50, 50}).isNull());
}

// Pictures of one colour are often written as one-bit palette PNGs; their
// thumbnails keep the colour (reading them at reduced size gave black and
// white).
TEST(MakeThumbnail, KeepsThePaletteColoursOfAOneBitPng)
{
    TempDir dir;
    QImage image(300, 200, QImage::Format_Mono);
    // Index 0 is red and index 1 white, so filling with 0 makes each pixel red.
    image.setColorTable({QColor(255, 0, 0).rgb(), QColor(255, 255, 255).rgb()});
    image.fill(0);
    const QString path = dir.Path(QStringLiteral("red.png"));
    ASSERT_TRUE(image.save(path, "PNG"));
    const QImage thumb = MakeThumbnail(path, {130, 86});
    ASSERT_EQ(thumb.size(), QSize(130, 86));
    for (const QPoint p : {QPoint(0, 0), QPoint(64, 43), QPoint(129, 85), QPoint(1, 2)})
        EXPECT_TRUE(Near(QColor(thumb.pixel(p)), QColor(255, 0, 0))) << p.x() << "," << p.y();
}

TEST_F(ThumbnailCache, ThumbnailsTurnAsTheirKeySays)
{
    ThumbnailProvider cache(&HalfSize);
    QImage halves(60, 40, QImage::Format_RGB32);
    // Red on the left and blue on the right, so a turn shows in the pixels.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            halves.setPixel(x, y, x < 30 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QString path = dir.Path(QStringLiteral("halves.png"));
    ASSERT_TRUE(halves.save(path, "PNG"));
    ConversionOptions turned;
    turned.rotation = Rotation::Cw90;
    const ThumbnailKey plain(path);
    // The key holds the rotation as well as the path, so both views of one file are cached side by
    // side.
    const ThumbnailKey module(path, Conversion(PixelFormat::Rgb888, turned));
    EXPECT_EQ(cache.ShownSize(plain), QSize(60, 40));
    EXPECT_EQ(cache.ShownSize(module), QSize(40, 60));
    EXPECT_EQ(cache.StoredSize(path, turned), QSize(40, 60));
    // The turn comes before the size rule: 60x40 becomes 40x60 and then 20x30.
    EXPECT_EQ(cache.Lookup(module).thumbnailSize, QSize(20, 30));
    cache.Request({{plain, QSize()}, {module, QSize()}});
    cache.WaitForIdle();
    const QImage left = cache.Thumbnail(plain, {30, 20});
    ASSERT_EQ(left.size(), QSize(30, 20));
    EXPECT_TRUE(Near(QColor(left.pixel(5, 10)), Qt::red));
    // The left half, turned clockwise, is the top half.
    const QImage top = cache.Thumbnail(module, {20, 30});
    ASSERT_EQ(top.size(), QSize(20, 30));
    EXPECT_TRUE(Near(QColor(top.pixel(10, 5)), Qt::red));
    EXPECT_TRUE(Near(QColor(top.pixel(10, 25)), Qt::blue));
}

TEST_F(ThumbnailCache, AutoOrientShowsThePhotoUpright)
{
    ThumbnailProvider cache(&HalfSize);
    const QString path = dir.Write(QStringLiteral("photo.jpg"), orientation_fixtures::HalvesJpeg(6));
    const ThumbnailKey stored(path);
    // No conversion here: the last argument alone asks for the upright photo.
    const ThumbnailKey upright(path, std::nullopt, true);
    EXPECT_EQ(cache.ShownSize(stored), QSize(16, 8));
    EXPECT_EQ(cache.ShownSize(upright), QSize(8, 16));
    ConversionOptions options;
    options.autoOrient = true;
    EXPECT_EQ(cache.StoredSize(path, options), QSize(8, 16));
    // Without autoOrient the size stays as the file stores it.
    EXPECT_EQ(cache.StoredSize(path, ConversionOptions()), QSize(16, 8));
    cache.Request({{stored, QSize()}, {upright, QSize()}});
    cache.WaitForIdle();
    const QImage side = cache.Thumbnail(stored, {8, 4});
    ASSERT_EQ(side.size(), QSize(8, 4));
    // 40 leaves room for JPEG loss near the sharp edge, while black and white stay far apart.
    EXPECT_TRUE(Near(QColor(side.pixel(1, 2)), Qt::black, 40));
    const QImage turned = cache.Thumbnail(upright, {4, 8});
    ASSERT_EQ(turned.size(), QSize(4, 8));
    // The black left half, turned as the camera asks, is the top.
    EXPECT_TRUE(Near(QColor(turned.pixel(2, 1)), Qt::black, 40));
    EXPECT_TRUE(Near(QColor(turned.pixel(2, 6)), Qt::white, 40));
    // Both keys and all the size questions are served by one header read.
    EXPECT_EQ(cache.HeaderReads(), 1);
}
