// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QString>

class IUiPrompts;
class ListHistory;
class PictureList;
class QAction;

// Picture list files: "打开图片列表…" and "保存图片列表…", and the question
// whether to save a changed list before it is replaced or the window closes.
class ListFileCommands : public QObject {
    Q_OBJECT
public:
    ListFileCommands(PictureList& list, ListHistory& history, IUiPrompts& prompts, QObject* parent = nullptr);

    QAction* openList;
    QAction* saveList;

    // Replaces the list with the pictures `file` names. Lines without a
    // picture extension are skipped; pictures that are missing or cannot be
    // read stay in the list; both are told (the unreadable ones by name).
    // `undoable`: one step of the history (the command); else the list is
    // what the window starts with. False (and told) when the file cannot be
    // read.
    bool Open(const QString& file, bool undoable);
    // Writes the list into `file`; false (and told) when it cannot.
    bool Save(const QString& file);
    // A changed list may be saved first: asks "是否保存图片列表的更改？" and
    // saves when told to. False when the user cancels (or the save fails):
    // what was about to happen must not.
    bool MaySaveChanges();

    // The words on the pictures of a list that cannot be read: the first
    // few by name, the rest counted.
    static QString UnreadableText(const QStringList& unreadable);
    static constexpr int kNamedUnreadable = 5;

private:
    QString AskForListFile();

    PictureList& m_list;
    ListHistory& m_history;
    IUiPrompts& m_prompts;
};
