// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

// The one message after a resize in which some pictures could not be
// rewritten: one line for each (at most 20, then how many in all).
QString ResizeFailedText(const QStringList& failedLines);

// The line of a picture that could not be resized: its path and why.
QString ResizeFailedLine(const QString& path, const QString& reason);

// The question when the original of `path` cannot go to the trash (`reason`
// says why): replace it anyway? Asked once per resize.
QString ResizeWithoutTrashQuestion(const QString& path, const QString& reason);

// The one message after an undone resize in which some originals could not
// be taken back from the trash: one line for each (at most 20).
QString ResizeUndoFailedText(const QStringList& failedLines);
