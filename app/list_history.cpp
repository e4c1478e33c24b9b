// SPDX-License-Identifier: MIT
#include "app/list_history.h"

#include <QCoreApplication>
#include <QUndoCommand>

// One change: the states before and after it, and the list file before and
// after it (the same one unless the change opened a file).
class ListHistory::Step : public QUndoCommand {
public:
    Step(ListHistory& history, const QString& what, const PictureList::State& before,
         const PictureList::State& after, const Document& documentBefore, const Document& documentAfter)
        : QUndoCommand(what), m_history(history), m_before(before), m_after(after), m_documentBefore(documentBefore),
          m_documentAfter(documentAfter)
    {
    }
    void undo() override { m_history.Show(m_before, m_documentBefore); }
    void redo() override
    {
        // Pushed after the change was made: the first redo has nothing to do.
        if (m_done) {
            m_done = false;
            return;
        }
        m_history.Show(m_after, m_documentAfter);
    }

private:
    ListHistory& m_history;
    PictureList::State m_before;
    PictureList::State m_after;
    Document m_documentBefore;
    Document m_documentAfter;
    bool m_done = true;
};

ListHistory::ListHistory(PictureList& list) : m_list(list)
{
    connect(&m_list, &PictureList::edited, this,
            [this](const PictureList::State& before, const QString& what) { Record(before, what); });
}

bool ListHistory::IsModified() const
{
    // Without a file, the list the window started with counts as saved.
    return m_list.Paths() != m_document.saved;
}

void ListHistory::SetSaved(const QString& file)
{
    m_document = {file, m_list.Paths()};
    emit documentChanged();
}

void ListHistory::Record(const PictureList::State& before, const QString& what)
{
    m_stack.push(new Step(*this, what, before, m_list.Snapshot(), m_document, m_document));
}

void ListHistory::RecordOpen(const PictureList::State& before, const QString& file)
{
    const Document previous = m_document;
    m_document = {file, m_list.Paths()};
    m_stack.push(new Step(*this, QCoreApplication::translate("ListHistory", "打开图片列表"), before, m_list.Snapshot(), previous, m_document));
    emit documentChanged();
}

void ListHistory::Show(const PictureList::State& state, const Document& document)
{
    const bool otherFile = document.file != m_document.file || document.saved != m_document.saved;
    m_document = document;
    m_list.Restore(state);
    if (otherFile)
        emit documentChanged();
}
