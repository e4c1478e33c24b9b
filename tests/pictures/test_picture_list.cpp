// SPDX-License-Identifier: MIT
// The picture list model, without any widget.
#include "pictures/picture_list.h"
#include "tests/common/numbered_paths.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {


// Checks the picture list as a plain model of paths, selection, current position and view offset,
// with Qt signal spies listening. Each test fills a fresh list, acts on it and compares what the
// list then reports. Two tables drive the picking and moving cases, one row per test. The last two
// tests cover going back: an Edit scope hands out the state from before it, and Restore puts a
// snapshot back. A spy counts only from its construction, so where it is created decides what is
// counted.
PictureList::State Shape(const PictureList& list) { return list.Snapshot(); }

}  // namespace

TEST(PictureList, AddTakesOnlyPicturePathsAndTellsOnce)
{
    PictureList list;
    QSignalSpy changed(&list, &PictureList::changed);
    list.Add({QStringLiteral("/p/a.PNG"), QStringLiteral("/p/notes.txt"), QStringLiteral("/p/b.jpeg")});
    // Order is kept and the suffix check ignores case, as .PNG passes. The outer parentheses stop
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(list.Paths(), (QStringList{QStringLiteral("/p/a.PNG"), QStringLiteral("/p/b.jpeg")}));
    EXPECT_EQ(changed.count(), 1);
    list.Add(QStringLiteral("/p/readme"));
    EXPECT_EQ(changed.count(), 1);  // nothing added, nothing told
    QString path;
    EXPECT_TRUE(list.PathAt(1, path));
    EXPECT_EQ(path, QStringLiteral("/p/b.jpeg"));
    EXPECT_FALSE(list.PathAt(2, path));
    EXPECT_FALSE(list.PathAt(-1, path));
}

TEST(PictureList, SetCurrentSelectsThePictureAloneAndAStalePositionNothing)
{
    PictureList list;
    list.Add(Numbered(4));
    list.SetCurrent(2);
    EXPECT_EQ(list.Current(), 2);
    EXPECT_EQ(list.Selected(), QList<int>{2});
    list.SetCurrent(9);  // kept as it is: readers check it
    EXPECT_EQ(list.Current(), 9);
    EXPECT_TRUE(list.Selected().isEmpty());
    EXPECT_TRUE(list.Chosen().isEmpty());
}

struct PickCase {
    // Becomes the end of the test's name, so googletest needs it unique and made of letters,
    // digits and underscores.
    const char* name;
    QList<std::pair<int, PictureList::Picking>> picks;
    QList<int> selected;
    // Where the last pick landed; it need not be selected, as CtrlTwiceRemoves ends on 1 with only
    // 4 selected.
    int current;
};

class PictureListPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(PictureListPick, ModifiersBuildTheSelection)
{
    PictureList list;
    list.Add(Numbered(8));
    QSignalSpy told(&list, &PictureList::selectionChanged);
    for (const auto& [position, pick] : GetParam().picks)
        list.Pick(position, pick);
    EXPECT_EQ(list.Selected(), GetParam().selected);
    EXPECT_EQ(list.Current(), GetParam().current);
    // Each pick tells exactly once, even Keep on a selected picture, which moves only the current
    // position.
    EXPECT_EQ(told.count(), GetParam().picks.size());
}

using P = PictureList::Picking;
// Only and Toggle set the anchor that ranges start from, while Range leaves it alone: 2, then
// Range to 6, then Range to 3 gives 2 to 3, not 3 to 6. AddRange keeps what was selected outside
// the run.
INSTANTIATE_TEST_SUITE_P(Table, PictureListPick,
                         ::testing::Values(PickCase{"Only", {{3, P::Only}}, {3}, 3},
                                           PickCase{"CtrlAdds", {{1, P::Only}, {4, P::Toggle}}, {1, 4}, 4},
                                           PickCase{"CtrlTwiceRemoves", {{1, P::Only}, {4, P::Toggle}, {1, P::Toggle}}, {4}, 1},
                                           PickCase{"ShiftRunsFromTheAnchor", {{2, P::Only}, {5, P::Range}}, {2, 3, 4, 5}, 5},
                                           PickCase{"ShiftBackwards", {{5, P::Only}, {2, P::Range}}, {2, 3, 4, 5}, 2},
                                           PickCase{"ShiftAgainReplacesTheRange",
                                                    {{2, P::Only}, {6, P::Range}, {3, P::Range}}, {2, 3}, 3},
                                           PickCase{"CtrlShiftAddsARange",
                                                    {{0, P::Only}, {4, P::Toggle}, {6, P::AddRange}}, {0, 4, 5, 6}, 6},
                                           PickCase{"KeepLeavesTheOthers", {{1, P::Only}, {3, P::Toggle}, {1, P::Keep}}, {1, 3}, 1}),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST(PictureList, SelectAllAndChosen)
{
    PictureList list;
    list.Add(Numbered(3));
    EXPECT_TRUE(list.Chosen().isEmpty());
    list.SelectAll();
    EXPECT_EQ(list.Selected(), (QList<int>{0, 1, 2}));
    EXPECT_EQ(list.Current(), 0);
    EXPECT_EQ(list.ChosenPaths(), Numbered(3));
}

TEST(PictureList, RemovingTheSelectionLeavesTheNextPictureCurrent)
{
    PictureList list;
    list.Add(Numbered(6));
    list.Pick(1, P::Only);
    list.Pick(4, P::Toggle);
    list.Pick(2, P::Toggle);
    list.Remove(list.Chosen());
    EXPECT_EQ(list.Paths(), (QStringList{"/p/0.png", "/p/3.png", "/p/5.png"}));
    EXPECT_EQ(list.Current(), 1);  // /p/3.png, after the first removed
    EXPECT_EQ(list.Selected(), QList<int>{1});
    // Removing the last one leaves the position one past the end.
    list.SetCurrent(2);
    // This removes /p/5.png; two paths remain, so position 2 points at no picture and Chosen comes
    // back empty.
    list.Remove(list.Chosen());
    EXPECT_EQ(list.Current(), 2);
    EXPECT_TRUE(list.Chosen().isEmpty());
}

struct MoveCase {
    const char* name;
    QList<int> moved;
    // Counted in the list as it stood before the move, moved pictures included; 6 means after the
    // last one.
    int before;
    QStringList result;  // of a b c d e f
    QList<int> selected;
};

class PictureListMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(PictureListMove, MovesTheBlockBeforeTheTarget)
{
    PictureList list;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
        list.Add(QStringLiteral("/%1.png").arg(QLatin1String(name)));
    // Makes the first moved picture current, so the check at the end shows the current position
    // following the block.
    list.SetCurrent(GetParam().moved.first());
    QSignalSpy changed(&list, &PictureList::changed);
    const bool moved = list.Move(GetParam().moved, GetParam().before);
    QStringList names;
    for (const QString& p : list.Paths())
        names << p.mid(1, 1);
    EXPECT_EQ(names, GetParam().result);
    EXPECT_EQ(moved, changed.count() == 1);
    if (moved) {
        EXPECT_EQ(list.Selected(), GetParam().selected);
        EXPECT_EQ(list.Current(), GetParam().selected.first());
    }
}

// The block lands at the target minus the moved pictures that stood before it: {1, 4} before 3 has
// one of them ahead, so it starts at 3 - 1 = 2 and fills 2 and 3. A picture put before itself or
// before its next neighbour stays where it is.
INSTANTIATE_TEST_SUITE_P(Table, PictureListMove,
                         ::testing::Values(MoveCase{"OneForward", {1}, 4, {"a", "c", "d", "b", "e", "f"}, {3}},
                                           MoveCase{"OneBackward", {4}, 1, {"a", "e", "b", "c", "d", "f"}, {1}},
                                           MoveCase{"OneToTheEnd", {0}, 6, {"b", "c", "d", "e", "f", "a"}, {5}},
                                           MoveCase{"OntoItselfNothing", {2}, 2, {"a", "b", "c", "d", "e", "f"}, {}},
                                           MoveCase{"RightAfterItselfNothing", {2}, 3, {"a", "b", "c", "d", "e", "f"}, {}},
                                           MoveCase{"ScatteredGather", {0, 2, 4}, 6, {"b", "d", "f", "a", "c", "e"}, {3, 4, 5}},
                                           MoveCase{"ScatteredToTheFront", {3, 5}, 0, {"d", "f", "a", "b", "c", "e"}, {0, 1}},
                                           MoveCase{"IntoTheirMiddle", {1, 4}, 3, {"a", "c", "b", "e", "d", "f"}, {2, 3}}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(PictureList, AnEditIsToldOnlyWhenThePathsChanged)
{
    PictureList list;
    list.Add(Numbered(2));
    list.SetViewTop(40);
    QSignalSpy edited(&list, &PictureList::edited);
    {
        // The Edit must be a named object, since a temporary would end at the semicolon and not
        // span the Remove.
        const PictureList::Edit edit(list, QStringLiteral("删除选中图片"));
        list.Remove(QList<int>{});
    }
    EXPECT_EQ(edited.count(), 0);
    list.SetCurrent(1);
    {
        const PictureList::Edit edit(list, QStringLiteral("删除选中图片"));
        list.Remove(list.Chosen());
    }
    // Asserted, not expected, because reading the first entry of an empty spy would be out of
    // range. The signal carries the state from before the removal, then the label.
    ASSERT_EQ(edited.count(), 1);
    const auto before = edited.at(0).at(0).value<PictureList::State>();
    EXPECT_EQ(before.paths, Numbered(2));
    EXPECT_EQ(before.current, 1);
    EXPECT_EQ(before.selected, QList<int>{1});
    EXPECT_EQ(before.viewTop, 40);
    EXPECT_EQ(edited.at(0).at(1).toString(), QStringLiteral("删除选中图片"));
}

TEST(PictureList, RestoreBringsBackTheWholeStateWithoutAnEdit)
{
    PictureList list;
    list.Add(Numbered(3));
    list.Pick(0, P::Only);
    list.Pick(2, P::Toggle);
    list.SetViewTop(12);
    const PictureList::State saved = Shape(list);
    list.Clear();
    // Created after Clear so that only what Restore tells is counted.
    QSignalSpy edited(&list, &PictureList::edited);
    QSignalSpy restored(&list, &PictureList::restored);
    list.Restore(saved);
    EXPECT_EQ(list.Paths(), Numbered(3));
    EXPECT_EQ(list.Selected(), (QList<int>{0, 2}));
    EXPECT_EQ(list.Current(), 2);
    EXPECT_EQ(list.ViewTop(), 12);
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(restored.count(), 1);
}
