// SPDX-License-Identifier: MIT
#pragma once
#include <QAction>
#include <QKeySequence>
#include <QString>

// An action of a feature object: `name` is its object name (how the window
// and tests find it), `tip` its status-bar prompt, `keys` its shortcut.
inline QAction* NewAction(QObject* owner, const char* name, const QString& text, const char* keys = nullptr,
                          const QString& tip = {})
{
    auto* action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    if (keys)
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    if (!tip.isEmpty())
        action->setStatusTip(tip);
    return action;
}
