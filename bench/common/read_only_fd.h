// SPDX-License-Identifier: MIT
#pragma once
// A file opened for reading with open(2), closed when it goes: the
// benchmarks read and drop files below the Qt and stdio layers.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <unistd.h>

class ReadOnlyFd {
public:
    explicit ReadOnlyFd(const QString& path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReadOnlyFd(const ReadOnlyFd&) = delete;
    ReadOnlyFd& operator=(const ReadOnlyFd&) = delete;
    int Get() const { return m_fd; }  // -1 when the file could not be opened

private:
    int m_fd;
};
