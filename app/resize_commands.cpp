// SPDX-License-Identifier: MIT
#include "app/resize_commands.h"

#include "app/adjust_image_dlg.h"
#include "app/new_action.h"
#include "app/resize_texts.h"
#include "app/wait_cursor.h"
#include "convert/resize.h"
#include "pictures/picture_list.h"
#include "platform/ui_prompts.h"

#include <QCoreApplication>
#include <QUndoCommand>
#include <QUndoStack>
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
void ResizeAll(IUiPrompts& prompts, const QStringList& paths, const ResizeRequest& r, std::vector<Trashed>& trashed,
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
            replaceWithoutTrash =
                prompts.Message(ResizeWithoutTrashQuestion(picture, done.error), MsgButtons::YesNo, MsgIcon::Warning)
                == MsgAnswer::Yes;
        const QString reason =
            *replaceWithoutTrash ? ResizePicture(picture, r.width, r.height, r.mode, r.keepAspect) : done.error;
        if (!reason.isEmpty())
            failed << ResizeFailedLine(picture, reason);
    }
}

// The views read the files anew; failures are told in one message.
void Rewritten(PictureList& list, IUiPrompts& prompts, const QStringList& failed, const QString& text)
{
    emit list.filesRewritten();
    if (!failed.isEmpty())
        prompts.Message(text, MsgButtons::Ok, MsgIcon::Warning);
}

// Undo puts the originals back from the trash (the resized pictures are
// dropped); redo resizes them again as before.
class ResizeStep : public QUndoCommand {
public:
    ResizeStep(PictureList& list, IUiPrompts& prompts, const ResizeRequest& request, std::vector<Trashed> trashed)
        : QUndoCommand(QCoreApplication::translate("ResizeStep", "调整图片大小")), m_list(list), m_prompts(prompts),
          m_request(request), m_trashed(std::move(trashed))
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
        Rewritten(m_list, m_prompts, failed, ResizeUndoFailedText(failed));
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
        ResizeAll(m_prompts, paths, m_request, m_trashed, failed);
        Rewritten(m_list, m_prompts, failed, ResizeFailedText(failed));
    }

private:
    PictureList& m_list;
    IUiPrompts& m_prompts;
    ResizeRequest m_request;
    std::vector<Trashed> m_trashed;
    bool m_done = true;
};

}  // namespace

ResizeCommands::ResizeCommands(PictureList& list, QUndoStack& history, IUiPrompts& prompts, QWidget* window)
    : QObject(window), m_list(list), m_history(history), m_prompts(prompts), m_window(window)
{
    resize = NewAction(this, "resize", tr("调整大小..."), nullptr, tr("调整图片大小"));
    connect(resize, &QAction::triggered, this, &ResizeCommands::Resize);
}

void ResizeCommands::Resize()
{
    ResizeDialog adjust(m_prompts, m_window);
    if (adjust.exec() != QDialog::Accepted)
        return;
    const QStringList paths = adjust.convertAll ? m_list.Paths() : m_list.ChosenPaths();
    const ResizeRequest request{adjust.pictureWidth, adjust.pictureHeight,
                                adjust.mode == 1 ? ResizeMode::Stretch : ResizeMode::Crop, adjust.keepAspect};
    std::vector<Trashed> trashed;
    QStringList failed;
    ResizeAll(m_prompts, paths, request, trashed, failed);
    if (!trashed.empty())
        m_history.push(new ResizeStep(m_list, m_prompts, request, std::move(trashed)));
    Rewritten(m_list, m_prompts, failed, ResizeFailedText(failed));
}
