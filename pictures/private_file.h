// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>

// Puts `bytes` at `path` all at once: written to a temporary file of mode
// 0600 in the same folder, then renamed over the path, so that a reader
// never sees half a file. Missing folders are made with mode 0700. False
// when anything failed; nothing is left behind then.
bool WritePrivateFileAtomically(const QString& path, const QByteArray& bytes);
