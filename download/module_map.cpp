// SPDX-License-Identifier: MIT
#include "download/module_map.h"

QString CapacityProblem(const ModuleArea& area, uint64_t bytes)
{
    if (bytes <= area.Bytes())
        return {};
    return QStringLiteral("%1数据共 %2 字节，模块%1区只有 %3 字节，超出 %4 字节，未下载！")
        .arg(QString::fromUtf8(area.kind))
        .arg(bytes)
        .arg(area.Bytes())
        .arg(bytes - area.Bytes());
}

QString PictureAreaShareText(uint64_t bytes)
{
    // Rounded up, so that 100% means full and any byte over shows as over.
    const uint64_t area = kPictureArea.Bytes();
    const uint64_t percent = bytes / area * 100 + ((bytes % area) * 100 + area - 1) / area;
    QString text = QStringLiteral("占模块图片区 %1%").arg(percent);
    if (bytes > area)
        text += QStringLiteral("（超出 %1 字节）").arg(bytes - area);
    return text;
}
