// SPDX-License-Identifier: MIT
#include "pictures/picture_list.h"

#include "convert/picture_format.h"

#include <algorithm>

PictureList::PictureList(QObject* parent) : QObject(parent) {}

PictureList::~PictureList() = default;

bool PictureList::IsAcceptedPath(const QString& path) { return HasPictureExtension(path); }

// `path` is left untouched when the position is outside the list.
bool PictureList::PathAt(int position, QString& path) const
{
    if (!IsValid(position))
        return false;
    path = m_paths.at(position);
    return true;
}

void PictureList::Add(const QString& path) { Add(QStringList{path}); }

// A batch gives one changed(), and none when no path was accepted. A path already in the list is
// added again. Appending moves no existing position, so the selection stays right.
void PictureList::Add(const QStringList& paths)
{
    bool added = false;
    for (const QString& path : paths) {
        if (!IsAcceptedPath(path))
            continue;
        m_paths.append(path);
        added = true;
    }
    if (added)
        emit changed();
}

void PictureList::Remove(int position)
{
    if (!IsValid(position))
        return;
    m_paths.removeAt(position);
    // The selection keeps the pictures it held.
    QList<int> kept;
    // Positions after the removed one shift down: removing 2 from a selection of 1, 2, 4 leaves 1,
    // 3, still ascending.
    for (int s : std::as_const(m_selected))
        if (s != position)
            kept << (s > position ? s - 1 : s);
    m_selected = kept;
    emit changed();
}

void PictureList::Remove(const QList<int>& positions)
{
    QList<int> sorted;
    // A repeated position must be dropped, or the second removal would take the picture that moved
    // into its place.
    for (int p : positions)
        if (IsValid(p) && !sorted.contains(p))
            sorted << p;
    if (sorted.isEmpty())
        return;
    std::sort(sorted.begin(), sorted.end());
    // From the last to the first, so that a removal does not shift the positions still to be
    // removed.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
        m_paths.removeAt(*it);
    // With 1 and 3 removed from five pictures, position 1 now holds the former 2. When the end of
    // the list was removed, this position equals the count and the selection becomes empty.
    m_current = sorted.first();
    m_selected = IsValid(m_current) ? QList<int>{m_current} : QList<int>{};
    m_anchor = m_current;
    emit changed();
    emit selectionChanged();
}

void PictureList::Clear()
{
    if (m_paths.isEmpty())
        return;
    m_paths.clear();
    m_selected.clear();
    emit changed();
}

bool PictureList::Move(const QList<int>& positions, int before)
{
    QList<int> moving;
    for (int p : positions)
        if (IsValid(p) && !moving.contains(p))
            moving << p;
    std::sort(moving.begin(), moving.end());
    before = std::clamp(before, 0, Count());
    if (moving.isEmpty())
        return false;
    // Before a picture that moves too, or right after a block moving as
    // one: the list stays as it is.
    QStringList taken;
    // `target` counts in the list without the moving pictures, so each one taken from before the
    // gap lowers it. Moving 1 and 3 of A B C D E before 4 gives target 2: the rest is A C E and
    // the result A C B D E.
    int target = before;
    for (int p : moving) {
        taken << m_paths.at(p);
        if (p < before)
            --target;
    }
    QStringList rest;
    for (int i = 0; i < Count(); ++i)
        if (!moving.contains(i))
            rest << m_paths.at(i);
    QStringList result = rest.mid(0, target) + taken + rest.mid(target);
    if (result == m_paths)
        return false;
    const int currentIndex = static_cast<int>(moving.indexOf(m_current));
    m_paths = result;
    QList<int> selected;
    // The moved pictures now stand together, in list order: positions 2 and 3 in the example
    // above.
    for (int i = 0; i < moving.size(); ++i)
        selected << target + i;
    m_selected = selected;
    if (currentIndex >= 0)
        m_current = target + currentIndex;
    m_anchor = m_current;
    emit changed();
    emit selectionChanged();
    return true;
}

void PictureList::SetCurrent(int position)
{
    const QList<int> selected = IsValid(position) ? QList<int>{position} : QList<int>{};
    if (position == m_current && selected == m_selected)
        return;
    m_current = position;
    m_anchor = position;
    m_selected = selected;
    emit selectionChanged();
}

QList<int> PictureList::Selected() const { return m_selected; }

// Keeps m_selected ascending and without duplicates. Sorting comes first because std::unique drops
// only neighbouring equals. No signal is sent; the caller does that once its other members are
// set.
void PictureList::SetSelection(QList<int> selected)
{
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    m_selected = selected;
}

void PictureList::Pick(int position, Picking pick)
{
    // A plain press outside the pictures clears the selection; one with modifiers leaves it alone.
    if (!IsValid(position)) {
        if (pick == Picking::Only)
            SetCurrent(-1);
        return;
    }
    QList<int> selected;
    switch (pick) {
    case Picking::Only: SetCurrent(position); return;
    case Picking::Keep:
        selected = m_selected;
        // May add a position already there; SetSelection() removes the duplicate.
        selected << position;
        break;
    case Picking::Toggle:
        selected = m_selected;
        if (selected.contains(position))
            selected.removeAll(position);
        else
            selected << position;
        // The picture becomes the anchor and the current one even when the press took it out of
        // the selection.
        m_anchor = position;
        break;
    case Picking::Range:
    case Picking::AddRange: {
        if (pick == Picking::AddRange)
            selected = m_selected;
        // The anchor can lie past the end after a removal; the range is then the pressed picture
        // alone. With anchor 5 and position 2 it is 2 to 5. The anchor itself stays, so the next
        // range press starts from the same picture.
        const int anchor = IsValid(m_anchor) ? m_anchor : position;
        for (int i = std::min(anchor, position); i <= std::max(anchor, position); ++i)
            selected << i;
        break;
    }
    }
    m_current = position;
    SetSelection(selected);
    emit selectionChanged();
}

void PictureList::SelectAll()
{
    QList<int> all;
    for (int i = 0; i < Count(); ++i)
        all << i;
    // A plain comparison is enough because m_selected is kept ascending.
    if (all == m_selected)
        return;
    m_selected = all;
    if (!IsValid(m_current) && !all.isEmpty())
        m_current = 0;
    emit selectionChanged();
}

QList<int> PictureList::Chosen() const
{
    QList<int> chosen;
    for (int s : m_selected)
        if (IsValid(s))
            chosen << s;
    // The current position is checked because removals may leave it past the end; ChosenPaths()
    // relies on getting valid positions only.
    if (chosen.isEmpty() && IsValid(m_current))
        chosen << m_current;
    return chosen;
}

QStringList PictureList::ChosenPaths() const
{
    QStringList paths;
    for (int p : Chosen())
        paths << m_paths.at(p);
    return paths;
}

PictureList::State PictureList::Snapshot() const { return {m_paths, m_current, m_selected, m_viewTop}; }

void PictureList::Restore(const State& state)
{
    // Compared before the assignment, and every member is set before the first signal, so that
    // listeners find the complete state. restored() comes last, after views have taken in the new
    // paths.
    const bool otherPaths = m_paths != state.paths;
    m_paths = state.paths;
    m_current = state.current;
    m_anchor = state.current;
    m_selected = state.selected;
    m_viewTop = state.viewTop;
    if (otherPaths)
        emit changed();
    emit selectionChanged();
    emit restored();
}

PictureList::Edit::Edit(PictureList& list, const QString& what) : m_list(list), m_what(what), m_before(list.Snapshot())
{
}

PictureList::Edit::~Edit()
{
    // Only the paths are compared, so a scope that changed just the selection reports nothing. The
    // list must outlive this object, which holds a reference to it.
    if (m_list.m_paths != m_before.paths)
        emit m_list.edited(m_before, m_what);
}
