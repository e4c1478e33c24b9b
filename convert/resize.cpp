// SPDX-License-Identifier: MIT
#include "convert/resize.h"

#include "platform/atomic_file.h"
#include "convert/image_services.h"
#include "convert/picture_format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>
#include <sys/stat.h>

namespace {

// The new content of the picture file, or why there is none.
struct ResizedFile {
    QByteArray bytes;
    QString error;
};

ResizedFile RenderResizedFile(const QString& path, int width, int height, ResizeMode mode, bool keepAspect)
{
    if (width < kMinResizeSide || width > kMaxResizeSide || height < kMinResizeSide
        || height > kMaxResizeSide)
        return {{}, QCoreApplication::translate("convert", "新的宽度和高度须在%1到%2之间").arg(kMinResizeSide).arg(kMaxResizeSide)};
    if (!QFileInfo::exists(path))
        return {{}, QCoreApplication::translate("convert", "文件已不存在")};
    const PictureFormat format = DetectPictureFormat(path);
    if (format == PictureFormat::Unknown)
        return {{}, QCoreApplication::translate("convert", "无法以这种文件格式保存")};
    // Never replace a picture that cannot be read with a blank one.
    const QImage source = LoadPicture(path);
    if (source.isNull())
        return {{}, QCoreApplication::translate("convert", "无法读取图片")};

    // Drawn on opaque white in every format, a GIF's transparent colour too:
    // the module has no transparency, so the picture shows as it will there.
    const QImage resized = RenderResized(source, QSize(width, height), mode, keepAspect);
    ResizedFile file{EncodePictureFile(resized, format), {}};
    if (file.bytes.isEmpty())
        file.error = QCoreApplication::translate("convert", "无法将新图片编码为%1格式").arg(QLatin1String(PictureFormatName(format)));
    return file;
}

// The trash keeps a description of each file beside it: files/NAME and
// info/NAME.trashinfo.
QString TrashInfoOf(const QString& trashed)
{
    const QFileInfo file(trashed);
    return QFileInfo(file.absolutePath()).absolutePath() + QStringLiteral("/info/") + file.fileName()
        + QStringLiteral(".trashinfo");
}

// Qt's trash makes its folders only below an existing data folder, and
// without them it moves the file into files/ of the current folder: the home
// trash is made here first, as only the user may see it. False when it
// cannot be.
bool PrepareHomeTrash()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return false;
    const QDir trash(data + QStringLiteral("/Trash"));
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    for (const QString& folder : {trash.path(), trash.filePath(QStringLiteral("files")), trash.filePath(QStringLiteral("info"))})
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder, owner))
            return false;
    return true;
}

}  // namespace

QString ResizePicture(const QString& path, int width, int height, ResizeMode mode, bool keepAspect)
{
    const ResizedFile file = RenderResizedFile(path, width, height, mode, keepAspect);
    if (!file.error.isEmpty())
        return file.error;
    return ReplaceFileAtomically(path, file.bytes);
}

TrashedResize ResizePictureToTrash(const QString& path, int width, int height, ResizeMode mode, bool keepAspect)
{
    const ResizedFile file = RenderResizedFile(path, width, height, mode, keepAspect);
    if (!file.error.isEmpty())
        return {file.error, {}, {}, false};
    // The file itself, not a link to it, goes to the trash: the link keeps
    // leading to the picture.
    const QString target = QFileInfo(path).canonicalFilePath();
    struct stat st {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &st) != 0)
        return {QCoreApplication::translate("convert", "文件已不存在"), {}, {}, false};
    // Its other names would keep the original and lose the picture.
    if (st.st_nlink > 1)
        return {QCoreApplication::translate("convert", "文件有多个硬链接，原图无法放入回收站"), {}, {}, true};

    // The new picture is complete on disk before the original leaves.
    CAtomicFile replacement;
    if (!replacement.Open(target) || !replacement.Write(file.bytes.constData(), file.bytes.size()))
        return {replacement.Error(), {}, {}, false};
    if (!PrepareHomeTrash())
        return {QCoreApplication::translate("convert", "无法建立回收站"), {}, {}, true};
    QString trashed;
    {
        QFile original(target);
        if (!original.moveToTrash())
            return {QCoreApplication::translate("convert", "无法将原图放入回收站（%1）").arg(original.errorString()), {}, {}, true};
        trashed = original.fileName();
    }
    // Anywhere but a trash folder it would be lost to the user.
    if (!QFileInfo(trashed).isAbsolute() || !trashed.contains(QLatin1String("/files/"))) {
        std::rename(QFile::encodeName(trashed).constData(), QFile::encodeName(target).constData());
        return {QCoreApplication::translate("convert", "无法将原图放入回收站"), {}, {}, true};
    }
    if (!replacement.Commit()) {
        // The original comes back where it was.
        const QString error = replacement.Error();
        RestoreTrashedOriginal(trashed, target);
        return {error, {}, {}, false};
    }
    return {{}, trashed, target, false};
}

QString RestoreTrashedOriginal(const QString& trashed, const QString& path)
{
    if (!QFileInfo::exists(trashed))
        return QCoreApplication::translate("convert", "原图已不在回收站中：%1").arg(trashed);
    if (std::rename(QFile::encodeName(trashed).constData(), QFile::encodeName(path).constData()) != 0)
        return QCoreApplication::translate("convert", "无法从回收站取回原图 %1（%2）").arg(trashed, qt_error_string(errno));
    QFile::remove(TrashInfoOf(trashed));
    return {};
}
