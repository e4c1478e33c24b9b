// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Reading a file the user names that may be anything: a regular file, a
// FIFO or a device (/dev/zero), standard input. It is read as a stream up
// to its end and never beyond a bound, so a hostile input costs at most the
// bound in memory and stops as soon as it is known to be refused.

// Lists and indexes hold paths and numbers: far below this.
constexpr qint64 kMaxListFileBytes = qint64(64) << 20;

// Looks at each block as it arrives (`offset` is where it starts in the
// file) and returns why the file is refused, or an empty text to go on.
using BlockCheck = std::function<QString(const char* data, qsizetype size, qint64 offset)>;

// The whole content of the file at `path` in `out`; false with the reason
// in `error` when it cannot be opened or read, is larger than `limit` bytes,
// or `check` refuses a block. A regular file larger than the bound is
// refused before any of it is read.
bool ReadBoundedFile(const QString& path, qint64 limit, QByteArray& out, QString& error, const BlockCheck& check = {});
// The same from a descriptor already open (standard input); it stays open.
bool ReadBoundedFd(int fd, qint64 limit, QByteArray& out, QString& error, const BlockCheck& check = {});

// "larger than 64 MiB": why a file over the bound is refused.
QString TooLargeText(qint64 limit);
