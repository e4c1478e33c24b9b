// SPDX-License-Identifier: MIT
#include "convert/picture_list_file.h"

#include "convert/atomic_file.h"
#include "convert/bounded_read.h"
#include "convert/file_path.h"


namespace {

// Refuses, as the list streams in, a line that no path can be: one with a
// NUL byte (the name would end there, and another file be read than the
// index names) or one longer than the longest path the system opens.
class LineCheck {
public:
    QString operator()(const char* data, qsizetype size, qint64)
    {
        for (qsizetype i = 0; i < size; ++i) {
            if (data[i] == '\n') {
                ++m_line;
                m_length = 0;
                continue;
            }
            if (data[i] == '\0')
                return QStringLiteral("line %1 holds a NUL byte").arg(m_line);
            // The CR of a CR LF may follow the longest path.
            if (++m_length > kMaxListLineBytes + 1)
                return LineTooLong(m_line);
        }
        return {};
    }
    static QString LineTooLong(qint64 line)
    {
        return QStringLiteral("line %1 is longer than %2 bytes, the longest path there can be")
            .arg(line)
            .arg(kMaxListLineBytes);
    }

private:
    qint64 m_line = 1;
    qint64 m_length = 0;
};

bool ParseList(const QByteArray& bytes, QStringList& out, QString& error)
{
    QStringList paths;
    qint64 number = 0;
    for (QByteArray line : bytes.split('\n')) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMaxListLineBytes) {
            error = LineCheck::LineTooLong(number);
            return false;
        }
        if (!line.isEmpty())
            paths << FileSystemFullPath(QString::fromUtf8(line));
    }
    out << paths;
    return true;
}

}  // namespace

bool ReadPictureListFile(const QString& listPath, QStringList& out, QString& error)
{
    QByteArray bytes;
    // A read that fails halfway would otherwise pass for a shorter list.
    return ReadBoundedFile(listPath, kMaxListFileBytes, bytes, error, LineCheck()) && ParseList(bytes, out, error);
}

bool ReadPictureListFd(int fd, QStringList& out, QString& error)
{
    QByteArray bytes;
    return ReadBoundedFd(fd, kMaxListFileBytes, bytes, error, LineCheck()) && ParseList(bytes, out, error);
}

int FirstUnlistablePath(const QStringList& paths)
{
    for (int i = 0; i < paths.size(); ++i)
        if (paths.at(i).contains(u'\n') || paths.at(i).endsWith(u'\r') || paths.at(i).isEmpty())
            return i;
    return -1;
}

QString WritePictureListFile(const QString& listPath, const QStringList& paths)
{
    QByteArray bytes;
    for (const QString& path : paths) {
        bytes += path.toUtf8();
        bytes += '\n';
    }
    CAtomicFile file;
    if (!file.Open(listPath) || !file.Write(bytes.constData(), bytes.size()) || !file.Commit())
        return file.Error();
    return {};
}
