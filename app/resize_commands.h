// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>

class IUiPrompts;
class PictureList;
class QAction;
class QUndoStack;
class QWidget;

// "调整大小...": rewrites the selected pictures (the current one when none
// is selected), or every picture, at the size chosen in ResizeDialog; the
// list then tells its views that the files changed. The originals go to the
// desktop's trash first, and undo (a step of `history`) brings them back
// from there.
class ResizeCommands : public QObject {
    Q_OBJECT
public:
    ResizeCommands(PictureList& list, QUndoStack& history, IUiPrompts& prompts, QWidget* window);

    QAction* resize;

private:
    void Resize();

    PictureList& m_list;
    QUndoStack& m_history;
    IUiPrompts& m_prompts;
    QWidget* m_window;
};
