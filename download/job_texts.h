// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

// The messages the download jobs show, as the module's users know them.
namespace JobText {
inline QString UsbOpenFailed() { return QStringLiteral("下载失败，请检查USB连接，并确认已正确安装驱动！"); }
inline QString AskExportIndex() { return QStringLiteral("下载成功，是否导出索引文件？"); }
inline QString PicturesFailed() { return QStringLiteral("下载图片失败!"); }
inline QString FontFailed() { return QStringLiteral("下载字库失败!"); }
inline QString SoundsFailed() { return QStringLiteral("下载声音失败!"); }
inline QString FontConfigOpenFailed() { return QStringLiteral("打开字库配置文件失败！"); }
}  // namespace JobText
