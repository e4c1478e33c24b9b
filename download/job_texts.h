// SPDX-License-Identifier: MIT
#pragma once
#include <QCoreApplication>
#include <QString>
#include <cstdint>

// The messages the download jobs show, as the module's users know them.
namespace JobText {
inline QString UsbOpenFailed() { return QCoreApplication::translate("download", "下载失败，请检查USB连接，并确认已正确安装驱动！"); }
inline QString AskExportIndex() { return QCoreApplication::translate("download", "下载成功，是否导出索引文件？"); }
inline QString PicturesFailed() { return QCoreApplication::translate("download", "下载图片失败!"); }
inline QString FontFailed() { return QCoreApplication::translate("download", "下载字库失败!"); }
inline QString SoundsFailed() { return QCoreApplication::translate("download", "下载声音失败!"); }
inline QString FontConfigOpenFailed() { return QCoreApplication::translate("download", "打开字库配置文件失败！"); }
// A download stopped by the user. Once anything was sent, the module's
// table describes more data than it got.
inline QString Cancelled(const QString& kind, uint64_t sent, uint64_t total)
{
    if (sent == 0)
        return QCoreApplication::translate("download", "下载已取消，未向模块发送任何数据。");
    return QCoreApplication::translate("download", "下载已取消：已发送 %1 / %2 字节。模块中的%3表描述的数据多于已发送的数据，重新下载即可恢复。")
        .arg(sent)
        .arg(total)
        .arg(kind);
}
// A picture download in which some pictures could not be read.
inline QString PicturesSkipped(int unreadable)
{
    return QCoreApplication::translate("download", "下载成功（%1 张图片无法读取，按 0 × 0 写入）").arg(unreadable);
}
inline QString FontsDownloaded(size_t files, uint64_t bytes)
{
    return QCoreApplication::translate("download", "字库下载成功：%1 个字库文件，共 %2 字节。").arg(files).arg(bytes);
}
inline QString SoundsDownloaded(int files, uint64_t bytes)
{
    return QCoreApplication::translate("download", "声音下载成功：%1 个声音文件，共 %2 字节。").arg(files).arg(bytes);
}
inline QString NotPcmWave(const QString& name) { return QCoreApplication::translate("download", "%1 不是 PCM WAV 文件，未写入。").arg(name); }
}  // namespace JobText
