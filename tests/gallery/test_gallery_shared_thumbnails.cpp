// SPDX-License-Identifier: MIT
// The gallery and the desktop's shared thumbnail cache (this test run's own,
// see the test main).
#include "tests/gallery/gallery_fixture.h"

#include <QDir>
#include <QFile>

// Checks both directions of the traffic with the shared thumbnail cache: a thumbnail already
// stored there is painted without decoding the picture, and a picture decoded here leaves a
// thumbnail there. Each test has its own gallery and temporary directory, adds one picture, lays
// the gallery out and reads back a painted pixel.
class GallerySharedThumbnails : public ::testing::Test {
protected:
    void SetUp() override { gallery = ShownGallery({300, 300}); }
    const SharedThumbnails& Shared() const { return gallery->ThumbnailCache().Shared(); }

    TempDir dir;
    std::unique_ptr<TestGallery> gallery;
};

TEST_F(GallerySharedThumbnails, FileManagersThumbnailIsPaintedWithoutDecodingThePicture)
{
    const QString path = WritePicture(dir, QStringLiteral("a.png"), 300, 200, Qt::red);
    // The thumbnail is green and the picture red, so the painted colour tells which of the two was
    // used. The URI and modification time tie the thumbnail to this picture.
    QImage theirs(256, 170, QImage::Format_RGB32);
    theirs.fill(Qt::green);
    theirs.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(SharedThumbnails::FileUri(path)));
    theirs.setText(QStringLiteral("Thumb::MTime"), QString::number(StampOf(path).MTimeSeconds()));
    const QString file = Shared().ThumbnailPath(path, SharedThumbnails::Flavour::Large);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(theirs.save(file, "PNG"));

    gallery->List().Add(path);
    gallery->UpdateLayout();
    EXPECT_TRUE(Near(QColor(PaintSettled(*gallery).pixel(75, 75)), Qt::green));
    EXPECT_EQ(gallery->ThumbnailCache().PictureDecodes(), 0);
}

TEST_F(GallerySharedThumbnails, OursAreLeftForTheFileManager)
{
    const QString path = WritePicture(dir, QStringLiteral("b.png"), 300, 200, Qt::blue);
    gallery->List().Add(path);
    gallery->UpdateLayout();
    EXPECT_TRUE(Near(QColor(PaintSettled(*gallery).pixel(75, 75)), Qt::blue));
    gallery->ThumbnailCache().WaitForIdle();
    const QImage stored(Shared().ThumbnailPath(path, SharedThumbnails::Flavour::Large));
    // 300 x 200 fitted to a width of 256 has a height of 200 * 256 / 300 = 170.67, kept as 170.
    ASSERT_EQ(stored.size(), QSize(256, 170));
    EXPECT_EQ(stored.text(QStringLiteral("Thumb::URI")).toLatin1(), SharedThumbnails::FileUri(path));
    EXPECT_TRUE(Near(QColor(stored.pixel(128, 85)), Qt::blue));
}
