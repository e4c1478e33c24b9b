// SPDX-License-Identifier: MIT
#include "app/picture_commands.h"

#include "app/new_action.h"
#include "convert/picture_format.h"
#include "pictures/picture_list.h"
#include "platform/gui/desktop_open.h"
#include "platform/ui_prompts.h"

#include <QFileInfo>
#include <QUrl>

// Creates the actions and binds each to its handler; select all alone goes straight to the list.
// The handlers ask through the prompts first and then change the list inside a PictureList::Edit,
// so a refused question or an empty file choice opens no edit. Edit and preview only read the
// current picture's path and hand it to another program. The list and the prompts are held by
// reference and must outlive this object.
PictureCommands::PictureCommands(PictureList& list, IUiPrompts& prompts, QObject* parent)
    : QObject(parent), m_list(list), m_prompts(prompts)
{
    importPictures = NewAction(this, "importPictures", tr("导入图片(&I)"), "Ctrl+O");
    deleteSelected = NewAction(this, "deleteSelected", tr("删除选中图片(&D)"), "Del");
    deleteAll = NewAction(this, "deleteAll", tr("删除所有图片(&A)"));
    selectAll = NewAction(this, "selectAll", tr("全选"), "Ctrl+A");
    editPicture = NewAction(this, "editPicture", tr("编辑图片(&E)"));
    previewPicture = NewAction(this, "previewPicture", tr("预览图片(&P)"));
    connect(importPictures, &QAction::triggered, this, &PictureCommands::Import);
    connect(deleteSelected, &QAction::triggered, this, &PictureCommands::DeleteSelected);
    connect(deleteAll, &QAction::triggered, this, &PictureCommands::DeleteAll);
    connect(selectAll, &QAction::triggered, &m_list, &PictureList::SelectAll);
    connect(editPicture, &QAction::triggered, this, &PictureCommands::Edit);
    connect(previewPicture, &QAction::triggered, this, &PictureCommands::Preview);
}

void PictureCommands::Import()
{
    FileDialogSpec spec;
    // One arg() call fills both %1 places, so the label names the same patterns that stand after
    // the bar.
    spec.filter = tr("图像文件(%1)|%1||").arg(PictureFilterPatterns());
    spec.multiSelect = true;
    spec.kind = QStringLiteral("pictures");
    spec.picturePreview = true;
    const QStringList paths = m_prompts.OpenFiles(spec);
    if (paths.isEmpty())
        return;
    // The edit is a named local so that it lives until the function returns; a bare temporary
    // would end before Add runs.
    const PictureList::Edit edit(m_list, tr("导入图片"));
    // The list skips paths without an accepted extension.
    m_list.Add(paths);
}

void PictureCommands::DeleteSelected()
{
    const PictureList::Edit edit(m_list, tr("删除选中图片"));
    // No confirmation; with nothing chosen nothing is removed.
    m_list.Remove(m_list.Chosen());
}

void PictureCommands::DeleteAll()
{
    const int count = m_list.Count();
    if (count <= 0)
        return;
    const QString question = tr("确认删除%n张图片?", nullptr, count);
    if (m_prompts.Message(question, MsgButtons::YesNo, MsgIcon::None) != MsgAnswer::Yes)
        return;
    const PictureList::Edit edit(m_list, tr("删除所有图片"));
    m_list.Clear();
    // No picture is current: the old position would pick one of a later import.
    m_list.SetCurrent(-1);
}

// False when the list gives no path for the current position; the callers use `path` only after
// true.
bool PictureCommands::CurrentPicture(QString& path) const { return m_list.PathAt(m_list.Current(), path); }

// When no program could be started for the picture at all.
void PictureCommands::TellNoProgram(const QString& path)
{
    // Both texts go into one arg() call: with chained calls, a file name such as "a%2.png" would
    // have its own %2 replaced by the program names.
    const QString text = tr("没有可以打开图片 %1 的程序。\n"
                                        "请用环境变量 LUMIQ_PAINT 指定画图程序（路径或 PATH 中的程序名），"
                                        "或安装 %2 之一，或为这种文件设定桌面的默认程序。")
                             .arg(path, PaintProgramCandidates().join(tr("、")));
    m_prompts.Message(text, MsgButtons::Ok, MsgIcon::Warning);
}

// Neither waits for the program; one that cannot be started is told.
void PictureCommands::Edit()
{
    QString path;
    if (CurrentPicture(path) && !OpenInPaintProgram(path))
        TellNoProgram(path);
}

void PictureCommands::Preview()
{
    QString path;
    // The order matters: the paint program is tried only after the default handler fails, and the
    // message comes only after both. Without a current picture nothing happens.
    if (CurrentPicture(path) && !OpenWithDefaultHandler(path) && !OpenInPaintProgramOnly(path))
        TellNoProgram(path);
}

void PictureCommands::AddStartupPictures(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        // Relative arguments are resolved against the working directory of this moment, so the
        // list holds absolute paths.
        paths << QFileInfo(path).absoluteFilePath();
    }
    m_list.Add(paths);
}
