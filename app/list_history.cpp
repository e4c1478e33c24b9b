// SPDX-License-Identifier: MIT
#include "app/list_history.h"

#include <QUndoCommand>

// One change: the states before and after it, and the list file before and
// after it (the same one unless the change opened a file).
class CListHistory::Step : public QUndoCommand {
public:
    Step(CListHistory& history, const QString& what, const CImageGallery::ListState& before,
         const CImageGallery::ListState& after, const Document& documentBefore, const Document& documentAfter)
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
    CListHistory& m_history;
    CImageGallery::ListState m_before;
    CImageGallery::ListState m_after;
    Document m_documentBefore;
    Document m_documentAfter;
    bool m_done = true;
};

CListHistory::CListHistory(CImageGallery& gallery) : m_gallery(gallery)
{
    connect(&m_gallery, &CImageGallery::listEdited, this,
            [this](const CImageGallery::ListState& before, const QString& what) { Record(before, what); });
}

bool CListHistory::IsModified() const
{
    if (m_document.file.isEmpty())
        return m_gallery.GetImageCount() > 0;
    return m_gallery.ImagePaths() != m_document.saved;
}

void CListHistory::SetSaved(const QString& file)
{
    m_document = {file, m_gallery.ImagePaths()};
    emit documentChanged();
}

void CListHistory::Record(const CImageGallery::ListState& before, const QString& what)
{
    m_stack.push(new Step(*this, what, before, m_gallery.State(), m_document, m_document));
}

void CListHistory::RecordOpen(const CImageGallery::ListState& before, const QString& file)
{
    const Document previous = m_document;
    m_document = {file, m_gallery.ImagePaths()};
    m_stack.push(new Step(*this, QStringLiteral("打开图片列表"), before, m_gallery.State(), previous, m_document));
    emit documentChanged();
}

void CListHistory::Show(const CImageGallery::ListState& state, const Document& document)
{
    const bool otherFile = document.file != m_document.file || document.saved != m_document.saved;
    m_document = document;
    m_gallery.RestoreState(state);
    if (otherFile)
        emit documentChanged();
}
