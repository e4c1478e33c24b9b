// SPDX-License-Identifier: MIT
#pragma once
#include "gallery/image_gallery.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

// The picture list's history and the list file it belongs to. Every change
// the user makes to the list (the gallery tells them with listEdited) is one
// step of Qt's undo stack, and undoing or redoing it brings back the list,
// the current picture and the scroll position as they were. Opening a list
// file is a step too, and takes the file along: undone, the list belongs to
// the file it belonged to before.
class CListHistory : public QObject {
    Q_OBJECT
public:
    explicit CListHistory(CImageGallery& gallery);

    QUndoStack& Stack() { return m_stack; }

    // The list file the list was last opened from or saved to; empty for none.
    const QString& File() const { return m_document.file; }
    // Whether the list is not what its file holds; without a file, whether
    // it holds any picture.
    bool IsModified() const;

    // The list as it is now is what `file` holds (it was just saved there,
    // or the window started with it). Not a step of the history.
    void SetSaved(const QString& file);
    // The list was just replaced by what `file` holds; `before` is how it
    // was. One step.
    void RecordOpen(const CImageGallery::ListState& before, const QString& file);

signals:
    // The list file or what it holds changed (the list itself tells its own
    // changes through the gallery).
    void documentChanged();

private:
    struct Document {
        QString file;
        QStringList saved;  // what the file holds
    };
    class Step;

    void Record(const CImageGallery::ListState& before, const QString& what);
    void Show(const CImageGallery::ListState& state, const Document& document);

    CImageGallery& m_gallery;
    QUndoStack m_stack;
    Document m_document;
};
