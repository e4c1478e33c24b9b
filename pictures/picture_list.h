// SPDX-License-Identifier: MIT
#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The picture list: paths in list order, the current picture and the
// selected ones. A picture's position (from 0) is its number in every
// export, table and frame. Every edit goes through here; views and commands
// listen to the signals and update themselves.
//
// The current position is not brought back into range when pictures are
// removed: readers check it against the count (PathAt does).
class PictureList : public QObject {
    Q_OBJECT
public:
    // What the user sees of the list, as one value that undo brings back:
    // the pictures, the current one, the selected ones, and how far the view
    // was scrolled (kept for the view; the list does not read it).
    struct State {
        QStringList paths;
        int current = -1;
        QList<int> selected;
        int viewTop = 0;
    };

    explicit PictureList(QObject* parent = nullptr);
    ~PictureList() override;

    // Whether a path may join the list: its extension is a picture's.
    static bool IsAcceptedPath(const QString& path);

    int Count() const { return static_cast<int>(m_paths.size()); }
    const QStringList& Paths() const { return m_paths; }
    bool PathAt(int position, QString& path) const;
    bool IsValid(int position) const { return position >= 0 && position < Count(); }

    // Appends the paths with an accepted extension; the others are ignored.
    void Add(const QString& path);
    void Add(const QStringList& paths);
    // Removes the picture at `position` (nothing outside the list).
    void Remove(int position);
    // Removes the pictures at `positions`; current becomes the first of them
    // (the picture after the removed ones), alone in the selection.
    void Remove(const QList<int>& positions);
    void Clear();
    // Moves the pictures at `positions` (in list order) to stand before the
    // picture that was at `before` (Count() for the end); they stay selected
    // and the one that was current stays current. Returns whether anything moved.
    bool Move(const QList<int>& positions, int before);

    // The current picture; -1 for none. Setting it selects it alone.
    int Current() const { return m_current; }
    void SetCurrent(int position);

    // The selected positions, ascending; the current picture is among them
    // unless a Ctrl press took it out.
    QList<int> Selected() const;
    bool IsSelected(int position) const { return m_selected.contains(position); }
    // How a press with modifiers changes the selection.
    // Keep: the selection stays (with the picture in it).
    enum class Picking { Only, Toggle, Range, AddRange, Keep };
    // Makes `position` current and changes the selection as `pick` says;
    // a range runs from the anchor (the last picture picked alone or toggled).
    void Pick(int position, Picking how);
    void SelectAll();
    // The selected pictures, or the current one when none is selected;
    // ascending, in the list only.
    QList<int> Chosen() const;
    QStringList ChosenPaths() const;

    // Where the view was scrolled, kept with the state for undo.
    int ViewTop() const { return m_viewTop; }
    void SetViewTop(int top) { m_viewTop = top; }

    State Snapshot() const;
    // Shows `state` as a whole; not an edit (undo uses it).
    void Restore(const State& state);

    // One change of the list made by the user, from its start to the end of
    // the scope: edited() tells it, with the state before and `what`, when
    // the paths did change.
    class Edit {
    public:
        Edit(PictureList& list, const QString& what);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

    private:
        PictureList& m_list;
        QString m_what;
        State m_before;
    };

signals:
    // The paths changed, by any operation.
    void changed();
    // The current picture or the selection changed.
    void selectionChanged();
    // The whole state was restored (the view takes its scroll position).
    void restored();
    // Files of the list were rewritten in place (the paths stay): views
    // read them anew.
    void filesRewritten();
    // The user changed the list (see Edit); `before` is how it was.
    void edited(const PictureList::State& before, const QString& what);

private:
    void SetSelection(QList<int> selected);

    QStringList m_paths;
    int m_current = -1;
    QList<int> m_selected;  // ascending
    int m_anchor = -1;
    int m_viewTop = 0;
};

Q_DECLARE_METATYPE(PictureList::State)
