#pragma once
#include <QByteArray>
#include <QString>

// Replaces the content of the existing file `path` with `bytes` so that the
// old content is never lost: the bytes go to a temporary file in the same
// folder, which is flushed to disk, closed and only then renamed over the
// original; it takes the original's permissions (and owner, where allowed).
// A symbolic link is followed and its target replaced. On any failure the
// original is untouched, no temporary file is left, and the reason is
// returned; an empty result means success.
QString ReplaceFileAtomically(const QString& path, const QByteArray& bytes);
