// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>
#include <climits>

// A picture list file: UTF-8, one full path per line, "\n" line ends. The
// window saves and opens it, lumiq-cli reads it with --list, so a list
// arranged in the window feeds a build script as it stands.

// The longest line a list may hold: the longest path open(2) takes.
constexpr qsizetype kMaxListLineBytes = PATH_MAX - 1;

// Appends the paths named in the file `listPath`, one per line, made full
// (relative to the current folder, ".." through links as the file system
// resolves it); empty lines are skipped, CR LF line ends allowed. False with
// the reason in `error`, and nothing appended, when the file cannot be read,
// is larger than kMaxListFileBytes, or has a line that cannot be a path (a
// NUL byte in it, or longer than kMaxListLineBytes), which is named by its
// number. A FIFO or a device is read as a stream to its end, under the same
// bound.
bool ReadPictureListFile(const QString& listPath, QStringList& out, QString& error);
// The same from a descriptor already open, such as standard input.
bool ReadPictureListFd(int fd, QStringList& out, QString& error);

// The first of `paths` that a list file cannot hold (a line break in it would
// make it two lines, a carriage return at its end would be taken for a CR
// LF); -1 when every one fits.
int FirstUnlistablePath(const QStringList& paths);

// Writes `paths`, one per line, in place of the file at `listPath` (through
// CAtomicFile: until the new file is complete the old one stays whole).
// Returns the reason of a failure, in words for the user; empty on success.
// The caller checks FirstUnlistablePath first.
QString WritePictureListFile(const QString& listPath, const QStringList& paths);
