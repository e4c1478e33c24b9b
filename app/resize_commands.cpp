// SPDX-License-Identifier: MIT
#include "app/resize_commands.h"

#include "app/adjust_image_dlg.h"
#include "app/new_action.h"
#include "app/resize_texts.h"
#include "app/wait_cursor.h"
#include "convert/resize.h"
#include "pictures/picture_list.h"

ResizeCommands::ResizeCommands(PictureList& list, IUiPrompts& prompts, QWidget* window)
    : QObject(window), m_list(list), m_prompts(prompts), m_window(window)
{
    resize = NewAction(this, "resize", QStringLiteral("调整大小..."), nullptr, QStringLiteral("调整图片大小"));
    connect(resize, &QAction::triggered, this, &ResizeCommands::Resize);
}

void ResizeCommands::Resize()
{
    CAdjustImageDlg adjust(m_prompts, m_window);
    if (adjust.exec() != QDialog::Accepted)
        return;
    const QStringList paths = adjust.m_bConvertAll ? m_list.Paths() : m_list.ChosenPaths();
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
    // The views read the files anew.
    emit m_list.filesRewritten();
    if (!failed.isEmpty())
        m_prompts.Message(ResizeFailedText(failed), MsgButtons::Ok, MsgIcon::Warning);
}
