// SPDX-License-Identifier: MIT
#pragma once
#include <QString>
#include <QStringList>

// The one message after a resize in which some pictures could not be
// rewritten: one line for each (at most 20, then how many in all).
QString ResizeFailedText(const QStringList& failedLines);

// The line of a picture that could not be resized: its path and why.
QString ResizeFailedLine(const QString& path, const QString& reason);
