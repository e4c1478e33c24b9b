// SPDX-License-Identifier: MIT
#include "app/dialog_units.h"
#include "gallery/image_gallery.h"
#include "tests/app/window_geometry.h"
#include "tests/common/case_name.h"

#include <QComboBox>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>
#include <ostream>

// Checks where the main window puts its control column, gallery and progress bar as its size
// changes. The table tests run the arithmetic of FitColumn alone: the tops of the bands and the
// height they need. The WindowLayout tests show a real window, bring its main area to a given size
// and compare the controls' places in that area. Expected places mostly come from DialogUnits made
// with the window's font, so they follow the font in use. The sizes range from the template's own
// to a larger one, a lower one and the least, where the column scrolls.
struct FitCase {
    const char* name;
    int height;
    QList<int> tops;
    int needed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FitColumnTable : public ::testing::TestWithParam<FitCase> {};

// Bands at 10 (20 high, least gap 2), 50 (10 high, least 4) and 80 (10
// high, least 2) in a column of natural height 100 with at least 2 below:
// gaps 10, 20, 20, 10 that can give 8, 16, 18, 8 = 50.
TEST_P(FitColumnTable, GapsGiveWayInProportionDownToTheirLeast)
{
    const QList<ColumnBand> bands{{10, 20, 2}, {50, 10, 4}, {80, 10, 2}};
    int needed = 0;
    EXPECT_EQ(FitColumn(bands, 100, 2, GetParam().height, &needed), GetParam().tops);
    EXPECT_EQ(needed, GetParam().needed);
}

// At 75, 25 of the 50 spare pixels must go, so each gap gives half of what it can: 10, 20, 20, 10
// become 6, 12, 11, 6. The tops are then 6, 6+20+12 = 38 and 38+10+11 = 59, and the end is 59+10+6
// = 75. Below 50 nothing more gives way: at 30 the tops stay and the needed height remains 50.
// Height beyond 100 is not spread over the gaps.
INSTANTIATE_TEST_SUITE_P(Table, FitColumnTable,
                         ::testing::Values(FitCase{"Natural", 100, {10, 50, 80}, 100},
                                           FitCase{"Higher", 400, {10, 50, 80}, 100},
                                           FitCase{"HalfTheSlack", 75, {6, 38, 59}, 75},
                                           FitCase{"AllTheSlack", 50, {2, 26, 38}, 50},
                                           FitCase{"TooLowScrolls", 30, {2, 26, 38}, 50}),
                         CaseName());

class WindowLayout : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use both pointers
    // without checking them.
    void SetUp() override
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        area = dlg.findChild<MainArea*>();
        column = dlg.findChild<ControlColumn*>();
        ASSERT_NE(area, nullptr);
        ASSERT_NE(column, nullptr);
    }
    // Resizes the window so that its main area is `size`.
    void SetAreaSize(QSize size)
    {
        // The window is larger than its main area by the menu bar and the like, so the difference
        // is carried over: a window 600 high with an area of 570 becomes 480 high for an area of
        // 450.
        dlg.resize(dlg.size() + size - area->size());
        // Delivers the pending layout events; before that the area may still have its old size.
        QCoreApplication::processEvents();
        ASSERT_EQ(area->size(), size);
    }
    QRect In(const QWidget* w) const { return RectIn(w, area); }
    // The template's places of the controls, in the main area.
    void ExpectTemplatePlaces()
    {
        const DialogUnits du(dlg.font());
        for (auto [id, rect] : {std::pair{Cmd::ImportPictures, du.Rect(3, 18, 96, 22)},
                                std::pair{Cmd::DownloadPictures, du.Rect(3, 47, 96, 22)},
                                std::pair{Cmd::DownloadFont, du.Rect(3, 77, 96, 22)},
                                std::pair{Cmd::DownloadSounds, du.Rect(3, 106, 96, 22)},
                                std::pair{Cmd::OpenClose, du.Rect(4, 280, 92, 22)}})
            EXPECT_EQ(In(Control(dlg, id)), rect) << id;
        // Only the top left corner is compared for the lists, while the buttons above are compared
        // with their size.
        for (auto [id, y] : {std::pair{Ctl::DepthList, 167}, std::pair{Ctl::PortList, 208}, std::pair{Ctl::BaudList, 232},
                             std::pair{Ctl::ModeList, 256}})
            EXPECT_EQ(In(Control(dlg, id)).topLeft(), du.Point(42, y)) << id;
        // In template units the group spans 193 to 308, around the port list at 208 and the
        // open/close button that ends at 302.
        EXPECT_EQ(In(dlg.findChild<QGroupBox*>()), du.Rect(1, 193, 99, 115));
        EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    }
    MainWindow dlg;
    // Both point to children that dlg owns; SetUp finds them by type.
    MainArea* area = nullptr;
    ControlColumn* column = nullptr;
};

TEST_F(WindowLayout, AtTheTemplatesSizeEveryPartIsWhereTheTemplatePutsIt)
{
    SetAreaSize(area->Natural());
    ExpectTemplatePlaces();
    const DialogUnits du(dlg.font());
    EXPECT_EQ(In(Control(dlg, Ctl::Progress)), du.Rect(0, 326, 502, 10));
    // The gallery's margins are pixels, not dialog units: an area of 800x550 gives it 615x525 at
    // (180, 5).
    EXPECT_EQ(In(&dlg.Gallery()), QRect(QPoint(0, 0), area->size()).adjusted(180, 5, -5, -20));
}

TEST_F(WindowLayout, ALargerWindowGivesEveryExtraPixelToTheGallery)
{
    // Taken before the resize, as the measure for the distances compared below.
    const QSize natural = area->Natural();
    SetAreaSize(natural + QSize(300, 200));
    ExpectTemplatePlaces();
    EXPECT_EQ(In(&dlg.Gallery()), QRect(QPoint(0, 0), area->size()).adjusted(180, 5, -5, -20));
    // The progress bar stays under the gallery, as wide as the window.
    const DialogUnits du(dlg.font());
    const QRect natural_progress = du.Rect(0, 326, 502, 10);
    const QRect progress = In(Control(dlg, Ctl::Progress));
    EXPECT_EQ(progress.height(), natural_progress.height());
    // The bar keeps its distance from the lower edge, so it moves down by the whole extra height,
    // and below it takes up the whole extra width.
    EXPECT_EQ(area->height() - progress.bottom(), natural.height() - natural_progress.bottom());
    EXPECT_EQ(area->width() - progress.width(), natural.width() - natural_progress.width());
    EXPECT_GT(progress.top(), In(&dlg.Gallery()).bottom());
    // The gallery's side margins take 180 + 5 pixels and 2 more go off before dividing by 150; a
    // partly fitting column is dropped. An area 1100 wide gives 913 / 150 = 6 columns.
    EXPECT_EQ(dlg.Gallery().Columns(), (area->width() - 185 - 2) / 150);
}

TEST_F(WindowLayout, ALowerWindowShrinksTheColumnsGapsAndKeepsEveryControlWhole)
{
    const DialogUnits du(dlg.font());
    // Lower than natural, yet high enough for the gaps alone to take up the loss, so no scroll bar
    // may appear.
    SetAreaSize(area->Natural() - QSize(0, 120));
    EXPECT_FALSE(column->verticalScrollBar()->isVisible());
    const QList<QWidget*> controls = ColumnControls(dlg);
    const QRect viewport = column->viewport()->rect();
    for (QWidget* w : controls) {
        EXPECT_TRUE(viewport.contains(ShownIn(*column, w))) << w->metaObject()->className();
        EXPECT_TRUE(w->isVisible());
    }
    // Sizes and columns stay; the order from top to bottom too.
    EXPECT_EQ(In(Control(dlg, Cmd::ImportPictures)).size(), du.Size(96, 22));
    EXPECT_EQ(In(Control(dlg, Cmd::OpenClose)).x(), du.X(4));
    QList<QWidget*> stacked = controls.mid(0, 9);
    // Compares neighbours. QRect::bottom() is the last row inside the rectangle, so controls that
    // touch pass and those that overlap fail.
    for (int i = 1; i < stacked.size(); ++i)
        EXPECT_LT(In(stacked[i - 1]).bottom(), In(stacked[i]).top()) << i;
    // The group still frames its controls, below its title.
    const QRect group = In(dlg.findChild<QGroupBox*>());
    for (const char* id : {Ctl::PortList, Ctl::BaudList, Ctl::ModeList, Cmd::OpenClose})
        EXPECT_TRUE(group.contains(In(Control(dlg, id)))) << id;
    // Leaves at least one line of text above the first list for the group's title.
    EXPECT_GE(In(Control(dlg, Ctl::PortList)).top() - group.top(), dlg.fontMetrics().height());
    EXPECT_LT(group.bottom(), In(Control(dlg, Ctl::Progress)).top());
}

TEST_F(WindowLayout, WhereEvenThatIsNotEnoughTheColumnScrollsToEachControl)
{
    SetAreaSize(MainArea::kLeastSize);
    EXPECT_TRUE(column->verticalScrollBar()->isVisible());
    // The window's height less the area's is what surrounds the area. Taken off the minimum hint,
    // it must leave just the least area height, so the user can shrink the window this far and no
    // further.
    EXPECT_EQ(dlg.minimumSizeHint().height() - dlg.height() + area->height(), MainArea::kLeastSize.height());
    const QRect viewport = column->viewport()->rect();
    // Tab walks the controls and scrolls each into view.
    dlg.activateWindow();
    // Keyboard focus is only given in the active window, so the Tab walk has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    Control(dlg, Cmd::ImportPictures)->setFocus();
    // Eight Tabs lead from the first of the nine stacked controls to the last. The focus widget is
    // asked for anew each time, as every key press moves it.
    for (int i = 0; i < 8 && !Control(dlg, Cmd::OpenClose)->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(Control(dlg, Cmd::OpenClose)->hasFocus());
    EXPECT_TRUE(viewport.contains(ShownIn(*column, Control(dlg, Cmd::OpenClose))));
    for (QWidget* w : ColumnControls(dlg).mid(0, 9)) {
        // With margins of 0 it scrolls just far enough, so a control passes only if it fits the
        // viewport whole.
        column->ensureWidgetVisible(w, 0, 0);
        const QRect r = ShownIn(*column, w);
        EXPECT_TRUE(viewport.contains(r)) << w->metaObject()->className() << " " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " in " << viewport.width() << "x" << viewport.height();
    }
    // And the next Tab goes on into the gallery.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Scrolling to the controls left the focus on the open/close button, so this Tab started from
    // the column's end.
    EXPECT_TRUE(dlg.Gallery().hasFocus());
}
