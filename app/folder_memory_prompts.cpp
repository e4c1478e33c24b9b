// SPDX-License-Identifier: MIT
#include "app/folder_memory_prompts.h"

#include "app/app_settings.h"

#include <QFileInfo>

// Wraps another set of prompts and gives its file dialogs a starting folder. SaveFile and
// OpenFiles pass the spec through Remembered before asking and the answer through Remember
// afterwards; the settings keep one folder for each kind.
FolderMemoryPrompts::FolderMemoryPrompts(std::function<IUiPrompts&()> inner, AppSettings& settings)
    : m_inner(std::move(inner)), m_settings(settings)
{
}

MsgAnswer FolderMemoryPrompts::Message(const QString& text, MsgButtons buttons, MsgIcon icon)
{
    return m_inner().Message(text, buttons, icon);
}

void FolderMemoryPrompts::FileError(const QString& path, const QString& detail) { m_inner().FileError(path, detail); }

FileDialogSpec FolderMemoryPrompts::Remembered(const FileDialogSpec& spec) const
{
    // A folder the caller has set wins: the remembered one fills only an empty field, and only in
    // this copy.
    FileDialogSpec remembered = spec;
    const QString folder = m_settings.LastFolder(spec.kind);
    // A folder that has gone since leaves the dialog its own choice.
    if (remembered.folder.isEmpty() && !folder.isEmpty() && QFileInfo(folder).isDir())
        remembered.folder = folder;
    return remembered;
}

void FolderMemoryPrompts::Remember(const FileDialogSpec& spec, const QString& chosen)
{
    // An empty path leaves the old folder in place. Choosing /a/b/x.txt stores /a/b.
    if (!chosen.isEmpty())
        m_settings.SetLastFolder(spec.kind, QFileInfo(chosen).absolutePath());
}

QString FolderMemoryPrompts::SaveFile(const FileDialogSpec& spec)
{
    const QString path = m_inner().SaveFile(Remembered(spec));
    Remember(spec, path);
    return path;
}

QStringList FolderMemoryPrompts::OpenFiles(const FileDialogSpec& spec)
{
    const QStringList paths = m_inner().OpenFiles(Remembered(spec));
    // value(0) is empty for an empty list, so nothing is stored then; of several files the first
    // decides the folder.
    Remember(spec, paths.value(0));
    return paths;
}
