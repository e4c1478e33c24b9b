// SPDX-License-Identifier: MIT
#pragma once
#include "pictures/picture_list.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

// The picture list's history and the list file it belongs to. Every change
// the user makes to the list (the list tells them with edited()) is one
// step of Qt's undo stack, and undoing or redoing it brings back the list,
// the current picture and the scroll position as they were. Opening a list
// file is a step too, and takes the file along: undone, the list belongs to
// the file it belonged to before.
class ListHistory : public QObject {
    Q_OBJECT
public:
    explicit ListHistory(PictureList& list);

    QUndoStack& Stack() { return m_stack; }

    // The list file the list was last opened from or saved to; empty for none.
    const QString& File() const { return m_document.file; }
    // Whether the list is not what its file holds; without a file, not what
    // the window started with (nothing, or the pictures it was started with).
    bool IsModified() const;

    // The list as it is now is what `file` holds (it was just saved there,
    // or the window started with it; empty: the start without a file). Not a
    // step of the history.
    void SetSaved(const QString& file);
    // The list was just replaced by what `file` holds; `before` is how it
    // was. One step.
    void RecordOpen(const PictureList::State& before, const QString& file);

signals:
    // The list file or what it holds changed (the list itself tells its own
    // changes itself).
    void documentChanged();

private:
    struct Document {
        QString file;
        QStringList saved;  // what the file holds
    };
    class Step;

    void Record(const PictureList::State& before, const QString& what);
    void Show(const PictureList::State& state, const Document& document);

    PictureList& m_list;
    QUndoStack m_stack;
    Document m_document;
};
