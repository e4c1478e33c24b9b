// SPDX-License-Identifier: MIT
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// File dialog filters in the "Text|*.a;*.b|Other|*.*||" form the features
// give them in.
struct FilterEntry {
    QString label;
    QStringList patterns;  // "*.bmp", "*.*"
};

QList<FilterEntry> ParseFilterSpec(const QString& spec);

// Qt name filters ("label (*.[bB][mM][pP] ...)") that match in any case on a
// case-sensitive file system. Show them with the details hidden.
QStringList QtNameFilters(const QList<FilterEntry>& entries);

// The bare suffix of a default extension given as "xml", ".xml" or "*.xml".
QString DefaultSuffix(const QString& defaultExt);

