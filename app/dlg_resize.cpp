// SPDX-License-Identifier: MIT
// "调整大小...": rewrites the current picture, or every picture, at the size
// chosen in CAdjustImageDlg, then repaints the gallery. The originals go to
// the desktop's trash first, and undo brings them back from there.
#include "app/adjust_image_dlg.h"
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "app/list_history.h"
#include "app/resize_texts.h"
#include "app/wait_cursor.h"
#include "convert/resize.h"
#include "gallery/image_gallery.h"

#include <QApplication>
#include <QUndoCommand>
#include <optional>
#include <vector>

namespace {

struct ResizeRequest {
    int width = 0;
    int height = 0;
    ResizeMode mode = ResizeMode::Crop;
    bool keepAspect = false;
};

// One original in the trash: where it went and the file it came from.
struct Trashed {
    QString picture;  // as the list names it
    QString trashed;
    QString file;
};

// Resizes `paths`; the originals that went to the trash are added to
// `trashed`, the pictures not resized to `failed`. Where no trash takes an
// original the user is asked, once, whether to replace such pictures anyway.
void ResizeAll(CBMPListDlg& dlg, const QStringList& paths, const ResizeRequest& r, std::vector<Trashed>& trashed,
               QStringList& failed)
{
    std::optional<bool> replaceWithoutTrash;
    WaitCursor wait;
    for (const QString& picture : paths) {
        const TrashedResize done = ResizePictureToTrash(picture, r.width, r.height, r.mode, r.keepAspect);
        if (done.error.isEmpty()) {
            trashed.push_back({picture, done.trashed, done.file});
            continue;
        }
        if (!done.noTrash) {
            failed << ResizeFailedLine(picture, done.error);
            continue;
        }
        if (!replaceWithoutTrash)
            replaceWithoutTrash = dlg.Prompts().Message(ResizeWithoutTrashQuestion(picture, done.error), MsgButtons::YesNo,
                                                        MsgIcon::Warning)
                == MsgAnswer::Yes;
        const QString reason =
            *replaceWithoutTrash ? ResizePicture(picture, r.width, r.height, r.mode, r.keepAspect) : done.error;
        if (!reason.isEmpty())
            failed << ResizeFailedLine(picture, reason);
    }
}

// Undo puts the originals back from the trash (the resized pictures are
// dropped); redo resizes them again as before.
class ResizeStep : public QUndoCommand {
public:
    ResizeStep(CBMPListDlg& dlg, const ResizeRequest& request, std::vector<Trashed> trashed)
        : QUndoCommand(QStringLiteral("调整图片大小")), m_dlg(dlg), m_request(request), m_trashed(std::move(trashed))
    {
    }
    void undo() override
    {
        QStringList failed;
        for (const Trashed& t : m_trashed) {
            const QString reason = RestoreTrashedOriginal(t.trashed, t.file);
            if (!reason.isEmpty())
                failed << ResizeFailedLine(t.picture, reason);
        }
        Repaint(failed, ResizeUndoFailedText(failed));
    }
    void redo() override
    {
        // Pushed after the resize was made: the first redo has nothing to do.
        if (m_done) {
            m_done = false;
            return;
        }
        QStringList paths;
        for (const Trashed& t : m_trashed)
            paths << t.picture;
        m_trashed.clear();
        QStringList failed;
        ResizeAll(m_dlg, paths, m_request, m_trashed, failed);
        Repaint(failed, ResizeFailedText(failed));
    }

private:
    void Repaint(const QStringList& failed, const QString& text)
    {
        m_dlg.Gallery().viewport()->update();
        if (!failed.isEmpty())
            m_dlg.Prompts().Message(text, MsgButtons::Ok, MsgIcon::Warning);
    }

    CBMPListDlg& m_dlg;
    ResizeRequest m_request;
    std::vector<Trashed> m_trashed;
    bool m_done = true;
};

void OnResizePictures(CBMPListDlg& dlg)
{
    CImageGallery* gallery = &dlg.Gallery();
    const int count = gallery->GetImageCount();
    CAdjustImageDlg adjust(dlg.Prompts(), &dlg);
    if (adjust.exec() != QDialog::Accepted)
        return;

    QStringList paths;
    QString path;
    if (adjust.m_bConvertAll) {
        for (int i = 0; i < count; ++i)
            if (gallery->GetImagePath(i, path))
                paths << path;
    } else if (gallery->GetImagePath(gallery->GetCurSel(), path)) {
        paths << path;
    }

    const ResizeRequest request{adjust.m_nWidth, adjust.m_nHeight,
                                adjust.m_nMode == 1 ? ResizeMode::Stretch : ResizeMode::Crop,
                                adjust.m_bKeepAspect};
    std::vector<Trashed> trashed;
    QStringList failed;
    ResizeAll(dlg, paths, request, trashed, failed);
    if (!trashed.empty())
        dlg.History().Stack().push(new ResizeStep(dlg, request, std::move(trashed)));
    // The thumbnails are read from the files, so a repaint shows the new
    // sizes. The layout hangs on the count and the window size only.
    gallery->viewport()->update();
    if (!failed.isEmpty())
        dlg.Prompts().Message(ResizeFailedText(failed), MsgButtons::Ok, MsgIcon::Warning);
}

const bool registered = RegisterDlgCommand(Cmd::Resize, &OnResizePictures);

}  // namespace
