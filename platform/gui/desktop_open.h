// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

// Opening a picture with the desktop's programs. Each program gets the path
// as its one argument (never through a shell) and is started detached: the
// caller neither waits for it nor hears whether it started.

// The paint programs looked for, in order, when LUMIQ_PAINT names none.
QStringList PaintProgramCandidates();

// The paint program to edit with: the one LUMIQ_PAINT names (a path, or a
// name looked up in PATH), else the first installed candidate; empty when
// there is none.
QString FindPaintProgram();

// Starts `program` with `path` (made absolute, so that it cannot be taken
// for an option) as its single argument. False when it could not start.
bool StartDetachedWithPath(const QString& program, const QString& path);

// Edits the picture with the paint program, or with the desktop's default
// handler for the file when there is no paint program.
bool OpenInPaintProgram(const QString& path);

// Edits the picture with the paint program; false when there is none or it
// could not be started.
bool OpenInPaintProgramOnly(const QString& path);

// Opens the picture with the desktop's default handler for its file type.
bool OpenWithDefaultHandler(const QString& path);
