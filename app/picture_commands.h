// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QStringList>

class IUiPrompts;
class PictureList;
class QAction;

// The picture list commands: import, delete the selected pictures, delete
// all, select all, edit and preview the current picture. They work on the
// list only and keep no state; each change of the list is one edit (one step
// of the window's history).
class PictureCommands : public QObject {
    Q_OBJECT
public:
    PictureCommands(PictureList& list, IUiPrompts& prompts, QObject* parent = nullptr);

    QAction* importPictures;
    QAction* deleteSelected;
    QAction* deleteAll;
    QAction* selectAll;
    QAction* editPicture;
    QAction* previewPicture;

    // Pictures named when the program starts (`lumiq PICTURE...`, as a file
    // manager passes them: paths or file URLs) go into the list in that
    // order, through the same extension filter as an import. Not an edit:
    // they are what the window starts with.
    void AddStartupPictures(const QStringList& arguments);

private:
    void Import();
    void DeleteSelected();
    void DeleteAll();
    void Edit();
    void Preview();
    bool CurrentPicture(QString& path) const;
    void TellNoProgram(const QString& path);

    PictureList& m_list;
    IUiPrompts& m_prompts;
};
