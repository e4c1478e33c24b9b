// SPDX-License-Identifier: MIT
#include "convert/export_target.h"

#include <QCoreApplication>
#include <QFile>
#include <sys/stat.h>

namespace {

// Decides whether an output file is one of the pictures by comparing device and inode, not the
// spelling of paths. Both lookups share this search and differ only in stat, which follows a
// symbolic link, and lstat, which takes the link itself. RefusedAsInput uses the first and turns a
// match into a failed result.
int InputWithInode(const QStringList& inputs, const struct stat& out)
{
    for (int i = 0; i < inputs.size(); ++i) {
        struct stat in {};
        // An input that cannot be looked up is passed over, so it never counts as a match.
        if (::stat(QFile::encodeName(inputs.at(i)).constData(), &in) == 0 && in.st_dev == out.st_dev
            && in.st_ino == out.st_ino)
            return i;
    }
    return -1;
}

}  // namespace

int InputNamedByOutput(const QStringList& inputs, const QString& output)
{
    struct stat out {};
    if (::stat(QFile::encodeName(output).constData(), &out) != 0)
        return -1;
    return InputWithInode(inputs, out);
}

int InputAtName(const QStringList& inputs, const QString& output)
{
    struct stat out {};
    if (::lstat(QFile::encodeName(output).constData(), &out) != 0)
        return -1;
    return InputWithInode(inputs, out);
}

std::optional<ExportResult> RefusedAsInput(const QStringList& inputs, const ExportResult& result)
{
    const int input = InputNamedByOutput(inputs, result.path);
    if (input < 0)
        return std::nullopt;
    return ExportFailed(result, ExportFailure::OutputIsInput,
                        QCoreApplication::translate("convert", "导出文件 %1 就是要导出的第%2张图片 %3，不能覆盖图片！请另选一个文件。")
                            .arg(result.path, QString::number(input + 1), inputs.at(input)));
}
