// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

// Paths as the file system takes them, for Qt's file and image classes.

// `path` in a form Qt's file classes take for a file: a name beginning with
// ':' would be taken for one of Qt's built-in resources, so it gets "./" in
// front. Every other path is returned as it is.
QString FileNameForQt(const QString& path);

// The full path of `path` (relative to the current folder) as the file
// system resolves it: "." and repeated slashes are dropped, and a ".."
// leads to the parent of the folder it follows, through symbolic links
// (`link/../a.png` is `a.png` beside the link's target, as open(2) finds it,
// not beside the link). A path without ".." is cleaned as written, its links
// kept; the last name is never resolved.
QString FileSystemFullPath(const QString& path);
