// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

// A picture list file: UTF-8, one full path per line, "\n" line ends. The
// window saves and opens it, lumiq-cli reads it with --list, so a list
// arranged in the window feeds a build script as it stands.

// Appends the paths named in the file `listPath`, one per line, made full
// (relative to the current folder); empty lines are skipped, CR LF line ends
// allowed. False with the reason in `error` when the file cannot be read.
bool ReadPictureListFile(const QString& listPath, QStringList& out, QString& error);

// The first of `paths` that a list file cannot hold (a line break in it would
// make it two lines, a carriage return at its end would be taken for a CR
// LF); -1 when every one fits.
int FirstUnlistablePath(const QStringList& paths);

// Writes `paths`, one per line, in place of the file at `listPath` (through
// CAtomicFile: until the new file is complete the old one stays whole).
// Returns the reason of a failure, in words for the user; empty on success.
// The caller checks FirstUnlistablePath first.
QString WritePictureListFile(const QString& listPath, const QStringList& paths);
