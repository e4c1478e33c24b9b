// SPDX-License-Identifier: MIT
#include "app/list_file_commands.h"

#include "app/list_history.h"
#include "app/new_action.h"
#include "app/wait_cursor.h"

#include <QCursor>
#include "convert/image_services.h"
#include "convert/picture_format.h"
#include "convert/picture_list_file.h"
#include "pictures/picture_list.h"
#include "platform/ui_prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Reads and writes the picture list as a text file and keeps the history in step with it. Open
// replaces the list first and tells the history afterwards, because the history takes the saved
// paths from the list itself; Save marks the list as saved only once the file is written.
// MaySaveChanges is the gate before a changed list is lost, and the open command passes through it
// before it asks for a file.
FileDialogSpec ListDialog(const QString& title)
{
    FileDialogSpec spec;
    spec.filter = QCoreApplication::translate("ListFileCommands", "图片列表(*.txt)|*.txt|所有文件(*.*)|*.*||");
    spec.defaultExt = QStringLiteral("*.txt");
    spec.title = title;
    spec.kind = QStringLiteral("list");
    return spec;
}

}  // namespace

ListFileCommands::ListFileCommands(PictureList& list, ListHistory& history, IUiPrompts& prompts, QObject* parent)
    : QObject(parent), m_list(list), m_history(history), m_prompts(prompts)
{
    openList = NewAction(this, "openList", tr("打开图片列表…"), "Ctrl+Shift+O");
    saveList = NewAction(this, "saveList", tr("保存图片列表…"), "Ctrl+S");
    connect(openList, &QAction::triggered, this, [this] {
        // A changed list is not replaced without asking, as closing asks.
        if (!MaySaveChanges())
            return;
        const QStringList chosen = m_prompts.OpenFiles(ListDialog(tr("打开图片列表")));
        if (!chosen.isEmpty())
            Open(chosen.first(), true);
    });
    connect(saveList, &QAction::triggered, this, [this] {
        // An empty name means no file was chosen, and nothing is written or marked as saved.
        const QString file = AskForListFile();
        if (!file.isEmpty())
            Save(file);
    });
}

// The file to save the list in, asked for; the list's own file is proposed.
QString ListFileCommands::AskForListFile()
{
    FileDialogSpec spec = ListDialog(tr("保存图片列表"));
    const QString current = m_history.File();
    spec.initialName = current.isEmpty() ? QStringLiteral("pictures.txt") : current;
    return m_prompts.SaveFile(spec);
}

QString ListFileCommands::UnreadableText(const QStringList& unreadable)
{
    QString text = tr("图片列表中有 %n 个文件不存在或不是可读的图片，它们留在列表中。", nullptr,
                      static_cast<int>(unreadable.size()));
    // With 7 unreadable pictures the loop names 5 and the line after it counts the other 2; with 5
    // or fewer no such line follows.
    for (qsizetype i = 0; i < unreadable.size() && i < kNamedUnreadable; ++i)
        text += u'\n' + unreadable.at(i);
    if (unreadable.size() > kNamedUnreadable)
        text += tr("\n……另有 %1 个").arg(unreadable.size() - kNamedUnreadable);
    return text;
}

bool ListFileCommands::Open(const QString& file, bool undoable)
{
    // Read into a local list first: a file that cannot be read returns before the picture list or
    // the history is touched.
    QStringList read;
    QString error;
    if (!ReadPictureListFile(file, read, error)) {
        m_prompts.Message(tr("无法读取图片列表 %1：%2").arg(file, error), MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    QStringList paths;
    QStringList unreadable;
    {
        // Header reads only.
        WaitCursor wait;
        for (const QString& path : read) {
            if (!PictureList::IsAcceptedPath(path))
                continue;
            paths << path;
            // An unreadable picture is in both lists: it stays in the picture list and is only
            // reported.
            if (ReadPictureSize(path).isEmpty())
                unreadable << path;
        }
    }
    // Taken before Restore, which replaces the state; undoing the step brings this one back.
    const PictureList::State before = m_list.Snapshot();
    m_list.Restore({paths, -1, {}, 0});
    // Absolute, so that a later save into the list's own file does not depend on the working
    // directory.
    const QString full = QFileInfo(file).absoluteFilePath();
    if (undoable)
        m_history.RecordOpen(before, full);
    else
        m_history.SetSaved(full);

    // Counts the lines dropped for their extension: 10 read and 8 accepted give 2. Unreadable
    // pictures are among the accepted ones and do not count here.
    const int skipped = static_cast<int>(read.size() - paths.size());
    QStringList told;
    if (!unreadable.isEmpty())
        told << UnreadableText(unreadable);
    if (skipped > 0)
        told << tr("有 %n 行不是图片文件（扩展名不是 %1），没有加入列表。", nullptr, skipped)
                    .arg(PictureExtensions().join(tr("、")));
    if (!told.isEmpty())
        m_prompts.Message(told.join(u'\n'), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

bool ListFileCommands::Save(const QString& file)
{
    const QStringList& paths = m_list.Paths();
    // The index counts from 0 and is negative when every path can be written; the message counts
    // from 1, so index 2 is told as picture 3. Checked before writing, so a refused list leaves
    // the file as it was.
    if (const int bad = FirstUnlistablePath(paths); bad >= 0) {
        m_prompts.Message(tr("第 %1 张图片的路径含有换行符，无法写入图片列表：\n%2").arg(bad + 1).arg(paths.at(bad)),
                          MsgButtons::Ok, MsgIcon::Stop);
        return false;
    }
    const QString error = WritePictureListFile(file, paths);
    if (!error.isEmpty()) {
        m_prompts.FileError(file, error);
        return false;
    }
    m_history.SetSaved(QFileInfo(file).absoluteFilePath());
    return true;
}

bool ListFileCommands::MaySaveChanges()
{
    if (!m_history.IsModified())
        return true;
    // Only No lets the change go unsaved. Any answer other than Yes or No counts as cancelling.
    switch (m_prompts.Message(tr("是否保存图片列表的更改？"), MsgButtons::YesNoCancel, MsgIcon::None)) {
    case MsgAnswer::No: return true;
    case MsgAnswer::Yes: break;
    default: return false;
    }
    // Into the list's own file; a list that has none asks for one.
    QString file = m_history.File();
    if (file.isEmpty())
        file = AskForListFile();
    // Still empty when the save dialog was cancelled too: then, as after a failed save, the caller
    // must not go on.
    return !file.isEmpty() && Save(file);
}
