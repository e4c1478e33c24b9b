// SPDX-License-Identifier: MIT
#include "tests/gallery/gallery_fixture.h"

#include <QFile>
#include <QMouseEvent>

namespace {

const QColor kTop(198, 208, 224);
const QColor kBottom(219, 228, 242);
const QColor kGreen(0, 200, 0);

QColor Px(const QImage& shot, int x, int y) { return QColor(shot.pixel(x, y)); }

// The background colour of a viewport row without anything over it.
QColor GradientAt(int y, int height)
{
    const double t = (y + 0.5) / height;
    return QColor(int(198 + (219 - 198) * t), int(208 + (228 - 208) * t), int(224 + (242 - 224) * t));
}

QColor OverMarker(QColor under)
{
    const double a = 100.0 / 255.0;
    return QColor(int(under.red() * (1 - a)), int(under.green() * (1 - a)), int(under.blue() * (1 - a) + 255 * a));
}

bool IsCaptionInk(QColor c) { return c.blue() > 200 && c.red() < 150 && c.blue() - c.red() > 80; }

int CaptionInk(const QImage& shot, const QRect& area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += IsCaptionInk(Px(shot, x, y)) ? 1 : 0;
    return ink;
}

}  // namespace

class GalleryPaint : public ::testing::Test {
protected:
    void SetUp() override { gallery = ShownGallery({450, 400}); }
    QString Add(const QString& name, int w, int h, QColor colour = kGreen)
    {
        const QString path = WritePicture(dir, name, w, h, colour);
        gallery->List().Add(path);
        gallery->UpdateLayout();
        return path;
    }
    TempDir dir;
    std::unique_ptr<TestGallery> gallery;
};

TEST_F(GalleryPaint, EmptyListPaintsTheGradientOnly)
{
    gallery->UpdateLayout();
    const QImage shot = PaintSettled(*gallery);
    EXPECT_TRUE(Near(Px(shot, 0, 0), kTop, 2));
    EXPECT_TRUE(Near(Px(shot, 449, 399), kBottom, 2));
    for (int y : {0, 100, 250, 399})
        for (int x : {0, 75, 225, 449})
            EXPECT_TRUE(Near(Px(shot, x, y), GradientAt(y, 400), 2)) << x << "," << y;
}

TEST_F(GalleryPaint, ThumbnailFillsItsImageRectangle)
{
    Add(QStringLiteral("wide.png"), 300, 200);
    const QImage shot = PaintSettled(*gallery);
    // Image rectangle x 10, y 32, 130 × 86; no frame: not current.
    EXPECT_TRUE(Near(Px(shot, 10, 32), kGreen));
    EXPECT_TRUE(Near(Px(shot, 139, 117), kGreen));
    EXPECT_TRUE(Near(Px(shot, 75, 75), kGreen));
    EXPECT_TRUE(Near(Px(shot, 9, 75), GradientAt(75, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 140, 75), GradientAt(75, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 75, 31), GradientAt(31, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 75, 118), GradientAt(118, 400), 2));
}

TEST_F(GalleryPaint, OddDisplayWidthIsDrawnOnePixelNarrower)
{
    Add(QStringLiteral("tall.png"), 55, 130);  // display 55 × 130: drawn 54 wide from x 48
    const QImage shot = PaintSettled(*gallery);
    EXPECT_TRUE(Near(Px(shot, 48, 75), kGreen));
    EXPECT_TRUE(Near(Px(shot, 101, 75), kGreen));
    EXPECT_TRUE(Near(Px(shot, 47, 75), GradientAt(75, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 102, 75), GradientAt(75, 400), 2));
}

TEST_F(GalleryPaint, CellWaitsWithoutImageUntilItsThumbnailIsReady)
{
    Add(QStringLiteral("wide.png"), 300, 200);
    const QImage first = gallery->viewport()->grab().toImage();
    EXPECT_TRUE(Near(QColor(first.pixel(75, 75)), GradientAt(75, 400), 2));
    const QImage later = PaintSettled(*gallery);
    EXPECT_TRUE(Near(Px(later, 75, 75), kGreen));
}

// The current picture's cell, and those of the other selected ones, are
// filled with the palette's highlight colour round the thumbnail; the others
// show the background.
TEST_F(GalleryPaint, HighlightOnlyUnderTheCurrentAndTheSelectedPictures)
{
    const QColor highlight = gallery->palette().color(QPalette::Highlight);
    Add(QStringLiteral("a.png"), 300, 200);
    Add(QStringLiteral("b.png"), 300, 200);
    Add(QStringLiteral("c.png"), 300, 200);
    gallery->clearFocus();
    gallery->List().SetCurrent(1);
    QImage shot = PaintSettled(*gallery);
    // Picture 1: cell x 150..299, image rectangle x 160..289, y 32..117.
    for (QPoint p : {QPoint(157, 75), QPoint(225, 20), QPoint(225, 125), QPoint(292, 75)})
        EXPECT_TRUE(Near(Px(shot, p.x(), p.y()), highlight)) << p.x() << "," << p.y();
    EXPECT_TRUE(Near(Px(shot, 161, 75), kGreen));
    // Outside the rounded fill: the background.
    EXPECT_TRUE(Near(Px(shot, 151, 75), GradientAt(75, 400), 2));
    // Pictures 0 and 2 have none.
    EXPECT_TRUE(Near(Px(shot, 7, 75), GradientAt(75, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 10, 75), kGreen));
    EXPECT_TRUE(Near(Px(shot, 307, 75), GradientAt(75, 400), 2));

    // Ctrl adds picture 2.
    gallery->List().Pick(2, PictureList::Picking::Toggle);
    shot = PaintSettled(*gallery);
    EXPECT_TRUE(Near(Px(shot, 157, 75), highlight));
    EXPECT_TRUE(Near(Px(shot, 307, 75), highlight));
    EXPECT_TRUE(Near(Px(shot, 7, 75), GradientAt(75, 400), 2));

    for (int stale : {-1, 3}) {
        gallery->List().SetCurrent(stale);
        const QImage none = PaintSettled(*gallery);
        EXPECT_TRUE(Near(Px(none, 157, 75), GradientAt(75, 400), 2)) << stale;
        EXPECT_TRUE(Near(Px(none, 160, 75), kGreen)) << stale;
    }
}

TEST_F(GalleryPaint, CaptionUnderTheThumbnail)
{
    Add(QStringLiteral("logo.final.png"), 300, 200);
    const QImage shot = PaintSettled(*gallery);
    EXPECT_GT(CaptionInk(shot, QRect(10, 128, 130, 20)), 10);
    EXPECT_EQ(CaptionInk(shot, QRect(0, 0, 150, 127)), 0);
    EXPECT_EQ(CaptionInk(shot, QRect(150, 0, 300, 400)), 0);
}

// Pixels of the placeholder's grey and of its darker broken-picture mark.
struct PlaceholderInk {
    int grey = 0;
    int mark = 0;
    int other = 0;
};
PlaceholderInk InkIn(const QImage& shot, const QRect& area)
{
    PlaceholderInk ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = Px(shot, x, y);
            if (Near(c, QColor(190, 190, 190)))
                ++ink.grey;
            else if (c.red() == c.green() && c.green() == c.blue() && c.red() < 190)
                ++ink.mark;
            else
                ++ink.other;
        }
    return ink;
}

TEST_F(GalleryPaint, UnreadablePictureShowsAPlaceholderAndItsCaption)
{
    gallery->List().Add(dir.Write(QStringLiteral("broken.png"), QByteArray("not a picture")));
    gallery->UpdateLayout();
    const QImage shot = PaintSettled(*gallery);
    // Grey over the whole thumbnail box (10..139 both ways), the mark in its
    // middle, the gradient around it.
    EXPECT_TRUE(Near(Px(shot, 12, 12), QColor(190, 190, 190)));
    EXPECT_TRUE(Near(Px(shot, 137, 120), QColor(190, 190, 190)));
    const PlaceholderInk middle = InkIn(shot, QRect(50, 50, 50, 50));
    EXPECT_GT(middle.mark, 100);
    EXPECT_GT(middle.grey, 500);
    EXPECT_EQ(InkIn(shot, QRect(12, 12, 20, 20)).mark, 0);  // the mark stays in the middle
    EXPECT_TRUE(Near(Px(shot, 5, 75), GradientAt(75, 400), 2));
    // The caption over the box's bottom, whole inside the cell.
    EXPECT_GT(CaptionInk(shot, QRect(10, 120, 130, 30)), 10);
    // Current, it is highlighted like a square picture.
    gallery->List().SetCurrent(0);
    const QImage current = PaintSettled(*gallery);
    EXPECT_TRUE(Near(Px(current, 5, 75), gallery->palette().color(QPalette::Highlight)));
    EXPECT_EQ(gallery->ThumbnailCache().Decodes(), 0);  // the header already told
}

// Laid out by its header size until its thumbnail is tried; from then on it
// counts as unreadable everywhere (layout, tool tip, list summary), as every
// export writes it.
TEST_F(GalleryPaint, PictureThatDoesNotDecodeIsShownAsUnreadable)
{
    // A PNG cut at the start of its pixel data: the size reads, the pixels do not.
    const QByteArray whole = TempDir::Read(WritePicture(dir, QStringLiteral("whole.png"), 300, 200));
    const QString cut = dir.Write(QStringLiteral("cut.png"), whole.left(whole.indexOf("IDAT") + 6));
    gallery->List().Add(cut);
    gallery->UpdateLayout();
    EXPECT_EQ(gallery->DisplaySize(0), QSize(130, 86));
    const QImage shot = PaintSettled(*gallery);
    // Grey over the whole thumbnail box (10..139 both ways), the mark in its middle.
    EXPECT_TRUE(Near(Px(shot, 12, 12), QColor(190, 190, 190)));
    EXPECT_TRUE(Near(Px(shot, 137, 120), QColor(190, 190, 190)));  // the caption lies over its bottom
    EXPECT_GT(InkIn(shot, QRect(50, 50, 50, 50)).mark, 50);
    EXPECT_TRUE(Near(Px(shot, 5, 75), GradientAt(75, 400), 2));
    EXPECT_EQ(gallery->DisplaySize(0), QSize(ImageGallery::kCell, ImageGallery::kCell));
    EXPECT_EQ(gallery->ToolTipText(0), cut + QStringLiteral("\n无法读取图片\n编号 0，16位模块地址 0x00B00000"));
}

TEST_F(GalleryPaint, ScrolledRowIsStillDrawnAtItsOffset)
{
    for (int i = 0; i < 9; ++i)
        Add(QStringLiteral("p%1.png").arg(i), 300, 200);
    gallery->verticalScrollBar()->setValue(40);
    const QImage shot = PaintSettled(*gallery);
    // Row 0 starts at y -40: image rows -8..77.
    EXPECT_TRUE(Near(Px(shot, 75, 0), kGreen));
    EXPECT_TRUE(Near(Px(shot, 75, 77), kGreen));
    EXPECT_TRUE(Near(Px(shot, 75, 78), GradientAt(78, 400), 2));
    // Row 1 starts at y 110: image rows 142..227.
    EXPECT_TRUE(Near(Px(shot, 75, 142), kGreen));
    EXPECT_TRUE(Near(Px(shot, 75, 141), GradientAt(141, 400), 2));
}

TEST_F(GalleryPaint, ChangedFileIsRepaintedWithItsNewContent)
{
    const QString path = Add(QStringLiteral("a.png"), 300, 200, kGreen);
    EXPECT_TRUE(Near(Px(PaintSettled(*gallery), 75, 75), kGreen));
    // Same size on disk and the same modification time: only the content
    // and the change time differ.
    const QDateTime mtime = QFileInfo(path).lastModified();
    WritePicture(dir, QStringLiteral("a.png"), 300, 200, QColor(200, 0, 0));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(mtime, QFileDevice::FileModificationTime);
    file.close();
    EXPECT_TRUE(Near(Px(PaintSettled(*gallery), 75, 75), QColor(200, 0, 0)));
}

TEST_F(GalleryPaint, FileReplacedByALargerPictureChangesItsLayout)
{
    const QString path = Add(QStringLiteral("a.png"), 300, 200);
    PaintSettled(*gallery);
    WritePicture(dir, QStringLiteral("a.png"), 200, 300, QColor(200, 0, 0));
    const QImage shot = PaintSettled(*gallery);
    // Now 86 × 130 at x 32, y 10.
    EXPECT_TRUE(Near(Px(shot, 32, 10), QColor(200, 0, 0)));
    EXPECT_TRUE(Near(Px(shot, 31, 75), GradientAt(75, 400), 2));
    EXPECT_EQ(gallery->DisplaySize(0), QSize(86, 130));
}

TEST_F(GalleryPaint, InsertionMarkerAtTheEdgeUnderThePointer)
{
    Add(QStringLiteral("a.png"), 300, 200);
    Add(QStringLiteral("b.png"), 300, 200);
    gallery->EnableDragReorder(true);
    QWidget* vp = gallery->viewport();
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(75, 75));
    QTest::mouseMove(vp, QPoint(200, 75));
    ASSERT_TRUE(gallery->m_dragging);
    const QImage shot = PaintSettled(*gallery);
    // Cell 1 spans x 150..299 (centre 225); x 200 is its left half: the
    // marker covers x 149..151, y 20..129.
    for (int x : {149, 150, 151})
        for (int y : {20, 60, 129})
            EXPECT_TRUE(Near(Px(shot, x, y), OverMarker(GradientAt(y, 400)), 3))
                << x << "," << y << " " << Px(shot, x, y).name().toStdString() << " "
                << OverMarker(GradientAt(y, 400)).name().toStdString();
    EXPECT_TRUE(Near(Px(shot, 148, 60), GradientAt(60, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 152, 60), GradientAt(60, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 150, 19), GradientAt(19, 400), 2));
    EXPECT_TRUE(Near(Px(shot, 150, 130), GradientAt(130, 400), 2));

    // Over the dragged picture itself: no marker.
    QTest::mouseMove(vp, QPoint(100, 75));
    const QImage own = PaintSettled(*gallery);
    EXPECT_TRUE(Near(Px(own, 150, 60), GradientAt(60, 400), 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(100, 75));
}
