// SPDX-License-Identifier: MIT
// "调整大小...": rewrites the current picture, or every picture, at the size
// chosen in CAdjustImageDlg, then repaints the gallery.
#include "app/adjust_image_dlg.h"
#include "app/bmplist_dlg.h"
#include "app/command_ids.h"
#include "app/dlg_commands.h"
#include "app/resize_texts.h"
#include "app/wait_cursor.h"
#include "convert/resize.h"
#include "gallery/image_gallery.h"

#include <QApplication>

namespace {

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

    const ResizeMode mode = adjust.m_nMode == 1 ? ResizeMode::Stretch : ResizeMode::Crop;
    QStringList failed;
    {
        WaitCursor wait;
        for (const QString& picture : paths) {
            const QString reason = ResizePicture(picture, adjust.m_nWidth, adjust.m_nHeight, mode, adjust.m_bKeepAspect);
            if (!reason.isEmpty())
                failed << ResizeFailedLine(picture, reason);
        }
    }
    // The thumbnails are read from the files, so a repaint shows the new
    // sizes. The layout hangs on the count and the window size only.
    gallery->viewport()->update();
    if (!failed.isEmpty())
        dlg.Prompts().Message(ResizeFailedText(failed), MsgButtons::Ok, MsgIcon::Warning);
}

const bool registered = RegisterDlgCommand(Cmd::Resize, &OnResizePictures);

}  // namespace
