// SPDX-License-Identifier: MIT
#include "tests/common/case_name.h"
#include "tests/gallery/gallery_fixture.h"

#include <QWheelEvent>
#include <ostream>
#include <string>

namespace {

// The files need not exist: the list takes a path by its extension, and the grid depends on the
// number of pictures.
void AddNumbered(ImageGallery& gallery, int count)
{
    for (int i = 0; i < count; ++i)
        gallery.List().Add(QStringLiteral("/nowhere/p%1.png").arg(i));
}

}  // namespace

// A viewport size and a number of pictures, with the grid and the scroll range expected for them.
struct LayoutCase {
    int width;
    int height;
    int count;
    // The cells of 150 that fit the width, but at least one, even when the viewport is narrower
    // than a cell.
    int columns;
    int rows;
    int vMax;  // largest scroll position
};

// Size and count together make the name, as in 449x300_4_pictures, so no two cases may share all
// three.
std::string LayoutName(const LayoutCase& c)
{
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "_" + std::to_string(c.count) + "_pictures";
}

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << LayoutName(c) << ": " << c.columns << " columns, " << c.rows << " rows, scroll to " << c.vMax;
}

class GalleryLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(GalleryLayout, ColumnsRowsAndScrollRange)
{
    const LayoutCase c = GetParam();
    auto gallery = ShownGallery({c.width, c.height});
    AddNumbered(*gallery, c.count);
    // The list does not lay itself out here; columns, rows and scroll bars are read after this
    // call.
    gallery->UpdateLayout();
    EXPECT_EQ(gallery->Columns(), c.columns);
    EXPECT_EQ(gallery->Rows(), c.rows);
    EXPECT_EQ(gallery->verticalScrollBar()->minimum(), 0);
    EXPECT_EQ(gallery->verticalScrollBar()->maximum(), c.vMax);
}

// The largest position is the grid height less the page, plus 1: three rows give 450 - 400 + 1 =
// 51, and a grid as high as the page still gives 1. A width of 449 is one pixel short of a third
// column. An empty list has no rows and no range but keeps its 3 columns.
INSTANTIATE_TEST_SUITE_P(Table, GalleryLayout,
                         ::testing::Values(LayoutCase{449, 300, 4, 2, 2, 1},  // 300 high grid, page 300
                                           LayoutCase{450, 300, 4, 3, 2, 1},
                                           LayoutCase{100, 300, 3, 1, 3, 151},
                                           LayoutCase{450, 400, 0, 3, 0, 0},
                                           LayoutCase{450, 400, 7, 3, 3, 51},  // range 0..450, page 400
                                           LayoutCase{450, 400, 18, 3, 6, 501}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return LayoutName(info.param); });

TEST(GalleryLayoutEdges, SingleColumnNarrowerThanTheWindowScrollsSideways)
{
    auto gallery = ShownGallery({100, 300});
    AddNumbered(*gallery, 1);
    gallery->UpdateLayout();
    // The sideways range follows the same rule as the vertical one: 150 - 100 + 1 = 51.
    EXPECT_EQ(gallery->horizontalScrollBar()->maximum(), 51);  // range 0..150, page 100
    EXPECT_EQ(gallery->horizontalScrollBar()->value(), 0);
}

TEST(GalleryList, EmptyListHasNoPictures)
{
    auto gallery = ShownGallery({450, 400});
    gallery->UpdateLayout();
    // A marker value, to show that a failed PathAt leaves the caller's string as it was.
    QString path = QStringLiteral("untouched");
    EXPECT_FALSE(gallery->List().PathAt(0, path));
    EXPECT_EQ(path, QStringLiteral("untouched"));
    EXPECT_EQ(gallery->List().Count(), 0);
    EXPECT_EQ(gallery->List().Current(), -1);
}

// A path and whether the list takes it; a refused path is dropped without being added.
struct FilterCase {
    const char* path;
    bool accepted;
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.path << (c.accepted ? " accepted" : " refused"); }

class GalleryFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(GalleryFilter, ExtensionDecides)
{
    // The gallery is not shown and the files do not exist, so the path text alone decides.
    ImageGallery gallery;
    gallery.List().Add(QString::fromUtf8(GetParam().path));
    EXPECT_EQ(gallery.List().Count(), GetParam().accepted ? 1 : 0) << GetParam().path;
}

// The results fit taking the text after the last dot, or the whole string when there is no dot,
// and comparing it without regard to case. So a.jpg.bak is judged by bak, the bare name gif
// passes, and /p/gif does not. An extension must match completely: jpe is refused although jpeg is
// taken.
INSTANTIATE_TEST_SUITE_P(Table, GalleryFilter,
                         ::testing::Values(FilterCase{"/p/a.JPG", true}, FilterCase{"/p/a.Jpeg", true},
                                           FilterCase{"/p/a.bmp", true}, FilterCase{"/p/a.png", true},
                                           FilterCase{"/p/a.GIF", true}, FilterCase{"/p/a.tif", false},
                                           FilterCase{"/p/a.jpe", false}, FilterCase{"/p/a.jpg.bak", false},
                                           FilterCase{"gif", true}, FilterCase{"/p/gif", false},
                                           FilterCase{"/p.d/noext", false}, FilterCase{"/p/a.", false}),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return IdentifierFrom(info.param.path); });

// The current position is a plain number that the list does not adjust: it survives removal and
// clearing, and refers to a picture again once enough have been added.
TEST(GalleryList, DuplicatesRemovalAndCurrentPosition)
{
    ImageGallery gallery;
    gallery.List().Add(QStringLiteral("/p/a.png"));
    // The same path twice gives two entries, in the order added.
    gallery.List().Add(QStringLiteral("/p/a.png"));
    gallery.List().Add(QStringLiteral("/p/b.png"));
    EXPECT_EQ(gallery.List().Paths(), (QStringList{"/p/a.png", "/p/a.png", "/p/b.png"}));
    gallery.List().SetCurrent(2);
    gallery.List().Remove(2);
    // Positions before the start and past the end are ignored, so the count stays at 2.
    gallery.List().Remove(-1);
    gallery.List().Remove(5);
    EXPECT_EQ(gallery.List().Count(), 2);
    EXPECT_EQ(gallery.List().Current(), 2);  // not brought back into range
    QString path;
    // Callers have to check the result, because the current position may point past the end.
    EXPECT_FALSE(gallery.List().PathAt(gallery.List().Current(), path));

    // SetCurrent accepts 3 although the list holds two pictures.
    gallery.List().SetCurrent(3);
    gallery.List().Clear();
    EXPECT_EQ(gallery.List().Current(), 3);
    AddNumbered(gallery, 5);
    ASSERT_TRUE(gallery.List().PathAt(gallery.List().Current(), path));
    EXPECT_EQ(path, QStringLiteral("/nowhere/p3.png"));  // the fourth of them
}

TEST(GalleryScroll, LineDownStopsAtTheLastPosition)
{
    auto gallery = ShownGallery({450, 400});
    AddNumbered(*gallery, 18);  // 6 rows: 900 high
    gallery->UpdateLayout();
    QList<int> positions;
    // Twelve steps of 40 reach 480. The thirteenth would be 520 and stops at 501, and the
    // fourteenth changes nothing.
    for (int i = 0; i < 14; ++i) {
        gallery->VScroll(ImageGallery::LineDown);
        positions << gallery->verticalScrollBar()->value();
    }
    EXPECT_EQ(positions, (QList<int>{40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 440, 480, 501, 501}));
    gallery->VScroll(ImageGallery::Top);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 0);
    // A page is the viewport height, 400, and a line up takes 40 off again.
    gallery->VScroll(ImageGallery::PageDown);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 400);
    gallery->VScroll(ImageGallery::LineUp);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 360);
    // ThumbTrack goes straight to the position passed with it.
    gallery->VScroll(ImageGallery::ThumbTrack, 123);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 123);
    // The end of a scroll action must not move the view.
    gallery->VScroll(ImageGallery::EndScroll);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 123);
}

TEST(GalleryScroll, OneWheelMessageIsOneLine)
{
    auto gallery = ShownGallery({450, 400});
    AddNumbered(*gallery, 18);
    gallery->UpdateLayout();
    const QPointF at(200, 200);
    // Sends one wheel event with the given vertical angle; the empty point says there is no pixel
    // distance.
    const auto wheel = [&](int delta) {
        QWheelEvent event(at, gallery->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(gallery->viewport(), &event);
    };
    // -360 is three notches of 120 in a single event, yet the view moves one line. The size of the
    // angle does not count, only its sign, so 720 below also goes back just 40.
    wheel(-360);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 40);
    wheel(-120);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 80);
    wheel(720);
    EXPECT_EQ(gallery->verticalScrollBar()->value(), 40);
}

class GalleryDisplaySize : public ::testing::Test {
protected:
    TempDir dir;
};

TEST_F(GalleryDisplaySize, FitsTheThumbnailBox)
{
    struct Case {
        int w, h;
        QSize display;
    };
    // The longer side becomes 130 and the other is cut to a whole number: 200 × 130 / 300 = 86.67
    // gives 86. Small pictures are enlarged, and a very narrow one may end up 0 wide.
    const Case cases[] = {{10, 10, {130, 130}}, {300, 200, {130, 86}}, {200, 300, {86, 130}}, {1, 1000, {0, 130}},
                          {130, 130, {130, 130}}};
    ImageGallery gallery;
    // Pictures are added in table order, so a position in the list is also the index of its case.
    for (const Case& c : cases)
        gallery.List().Add(WritePicture(dir, QStringLiteral("p%1x%2.png").arg(c.w).arg(c.h), c.w, c.h));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(gallery.DisplaySize(i), cases[i].display) << cases[i].w << "x" << cases[i].h;
    // Positions outside the list, on either side, give an empty size instead of failing.
    EXPECT_EQ(gallery.DisplaySize(-1), QSize(0, 0));
    EXPECT_EQ(gallery.DisplaySize(int(std::size(cases))), QSize(0, 0));
}

TEST_F(GalleryDisplaySize, UnreadablePictureTakesTheWholeCell)
{
    ImageGallery gallery;
    // One file with unreadable content and one that does not exist; both enter the list by their
    // extension.
    gallery.List().Add(dir.Write(QStringLiteral("broken.jpg"), QByteArray("not a picture at all")));
    gallery.List().Add(dir.Path(QStringLiteral("missing.png")));
    // 150 is the cell size, not the 130 of the thumbnail box.
    EXPECT_EQ(gallery.DisplaySize(0), QSize(150, 150));
    EXPECT_EQ(gallery.DisplaySize(1), QSize(150, 150));
    EXPECT_TRUE(gallery.CreateThumbnail(0).isNull());
}

// The size is kept after the first lookup, so nineteen of the twenty calls do without the file.
TEST_F(GalleryDisplaySize, RepeatedLookupsDoNotRereadTheFile)
{
    ImageGallery gallery;
    gallery.List().Add(WritePicture(dir, QStringLiteral("a.png"), 300, 200));
    for (int i = 0; i < 20; ++i)
        gallery.DisplaySize(0);
    EXPECT_EQ(gallery.ThumbnailCache().HeaderReads(), 1);
}

// Hit testing in a 450 × 400 viewport (3 columns) with five 300 × 200 pictures
// (image rectangle x 10..139, y 32..117 in their cells) and one broken one.
class GalleryHitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 450 wide gives three columns, so picture n is in row n / 3 and column n % 3.
        gallery = ShownGallery({450, 400});
        for (int i = 0; i < 5; ++i)
            gallery->List().Add(WritePicture(dir, QStringLiteral("p%1.png").arg(i), 300, 200));
        // The broken file becomes position 5, right after the five readable ones.
        gallery->List().Add(dir.Write(QStringLiteral("broken.png"), QByteArray("xx")));
        // Twelve more fill positions 6..17: 18 pictures in 6 rows, 900 high, so position 501 can
        // be reached.
        for (int i = 0; i < 12; ++i)
            gallery->List().Add(QStringLiteral("/nowhere/q%1.png").arg(i));
        gallery->UpdateLayout();
    }
    TempDir dir;
    std::unique_ptr<TestGallery> gallery;
};

TEST_F(GalleryHitTest, Table)
{
    struct Case {
        QPoint p;
        // When true, only the image rectangle counts, without the caption and margins; when false,
        // the whole cell.
        bool imageOnly;
        int scroll;
        int expected;
        // Expected in viewport coordinates, so its top is negative when the cell is partly
        // scrolled out.
        QRect rect;
    };
    // The scroll position is added to y before the cell is found. At 40, the point (10, 0) is
    // content y 40, on image 0, whose top shows at 32 - 40 = -8. At 501, y 10 is content y 511,
    // row 3, so picture 9 with its top at 450 - 501 = -51, and y 399 is content y 900, just past
    // the last row.
    const Case cases[] = {
        {{0, 0}, false, 0, 0, QRect(0, 0, 150, 150)},
        {{149, 149}, false, 0, 0, QRect(0, 0, 150, 150)},
        {{150, 0}, false, 0, 1, QRect(150, 0, 150, 150)},
        {{449, 10}, false, 0, 2, QRect(300, 0, 150, 150)},
        {{10, 32}, true, 0, 0, QRect(10, 32, 130, 86)},
        {{139, 117}, true, 0, 0, QRect(10, 32, 130, 86)},
        {{140, 60}, true, 0, -1, {}},
        {{60, 31}, true, 0, -1, {}},
        {{60, 130}, true, 0, -1, {}},  // on the caption
        {{160, 182}, true, 0, 4, QRect(160, 182, 130, 86)},
        {{301, 151}, true, 0, 5, QRect(300, 150, 150, 150)},  // broken: the whole cell
        {{10, 80}, true, 40, -1, {}},
        {{10, 0}, true, 40, 0, QRect(10, -8, 130, 86)},
        {{160, 142}, true, 40, 4, QRect(160, 142, 130, 86)},
        {{0, 10}, false, 501, 9, QRect(0, -51, 150, 150)},
        {{0, 399}, false, 501, -1, {}},  // below the last row (q11 is picture 17, row 5)
    };
    for (const Case& c : cases) {
        gallery->verticalScrollBar()->setValue(c.scroll);
        // A marker rectangle: a miss has to leave it untouched, which the last check of the loop
        // tests.
        QRect rect(1, 2, 3, 4);
        EXPECT_EQ(gallery->HitTest(c.p, c.imageOnly, &rect), c.expected)
            << c.p.x() << "," << c.p.y() << " scroll " << c.scroll;
        EXPECT_EQ(rect, c.expected < 0 ? QRect(1, 2, 3, 4) : c.rect) << c.p.x() << "," << c.p.y();
    }
}

TEST_F(GalleryHitTest, EmptySpaceAfterTheLastPicture)
{
    // Seventeen pictures still need six rows, so the scroll range stays and only the last cell
    // becomes empty.
    gallery->List().Remove(17);
    gallery->UpdateLayout();
    gallery->verticalScrollBar()->setValue(gallery->verticalScrollBar()->maximum());
    // At 501 the two points are at y 750 - 501 + 10 = 259, inside row 5.
    const int v = gallery->verticalScrollBar()->value();
    // Picture 16 is row 5, column 1; column 2 of that row is empty.
    EXPECT_EQ(gallery->HitTest(QPoint(200, 5 * 150 - v + 10), false), 16);
    // Column 2 of row 5 would be position 17, which is past the list, so the hit is refused.
    EXPECT_EQ(gallery->HitTest(QPoint(350, 5 * 150 - v + 10), false), -1);
}
