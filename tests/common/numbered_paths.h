// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

// "/p/0.png", "/p/1.png", ...: paths of pictures that need not exist (an
// unreadable picture fills its cell, so a press anywhere in the cell takes it).
inline QStringList Numbered(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i)
        paths << QStringLiteral("/p/%1.png").arg(i);
    return paths;
}
