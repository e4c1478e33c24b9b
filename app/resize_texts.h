#pragma once
#include <QString>
#include <QStringList>

// The one message after a resize in which some pictures could not be
// rewritten: their paths, one per line (at most 20, then how many in all).
QString ResizeFailedText(const QStringList& failedPaths);
