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

// Case-insensitive wildcard match of a file name (not a path) against any of
// the patterns: "PHOTO.JPG" matches "*.jpg".
bool MatchesAnyPattern(const QString& fileName, const QStringList& patterns);

// Qt name filters ("label (*.[bB][mM][pP] ...)") that match in any case on a
// case-sensitive file system. Show them with the details hidden.
QStringList QtNameFilters(const QList<FilterEntry>& entries);

// The bare suffix of a default extension given as "xml", ".xml" or "*.xml".
QString DefaultSuffix(const QString& defaultExt);

// Appends the default extension ("xml" or "*.xml") when the chosen file name
// has none, as a save dialog does.
QString ApplyDefaultExtension(const QString& path, const QString& defaultExt);
