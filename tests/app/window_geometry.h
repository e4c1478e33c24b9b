// SPDX-License-Identifier: MIT
#pragma once
// Where the main window's parts are, as the layout tests look at them.
#include "app/main_window.h"
#include "tests/app/window_controls.h"
#include "app/control_column.h"
#include "app/main_area.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

// The controls of the column, top to bottom (the group box last).
inline QList<QWidget*> ColumnControls(const MainWindow& dlg)
{
    QList<QWidget*> controls;
    for (const char* id : {Cmd::ImportPictures, Cmd::DownloadPictures, Cmd::DownloadFont, Cmd::DownloadSounds, Ctl::DepthList,
                   Ctl::PortList, Ctl::BaudList, Ctl::ModeList, Cmd::OpenClose})
        controls << Control(dlg, id);
    for (QLabel* label : dlg.findChild<ControlColumn*>()->Content()->findChildren<QLabel*>())
        controls << label;
    controls << dlg.findChild<QGroupBox*>();
    return controls;
}

// `w`'s rectangle in the coordinates of `ancestor`.
inline QRect RectIn(const QWidget* w, const QWidget* ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

// The rectangle of the column's viewport in which `w` shows now, in the
// viewport's coordinates.
inline QRect ShownIn(const ControlColumn& column, const QWidget* w)
{
    return RectIn(w, column.viewport());
}
