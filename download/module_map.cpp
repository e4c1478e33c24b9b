// SPDX-License-Identifier: MIT
#include "download/module_map.h"

QString CapacityProblem(const ModuleArea& area, uint64_t bytes)
{
    if (bytes <= area.Bytes())
        return {};
    //: %1 is the kind of data: picture, font or sound.
    return QCoreApplication::translate("download", "%1数据共 %2 字节，模块%1区只有 %3 字节，超出 %4 字节，未下载！")
        .arg(area.Kind())
        .arg(bytes)
        .arg(area.Bytes())
        .arg(bytes - area.Bytes());
}

QString PictureAreaShareText(uint64_t bytes)
{
    // Rounded up, so that 100% means full and any byte over shows as over.
    const uint64_t area = kPictureArea.Bytes();
    const uint64_t percent = bytes / area * 100 + ((bytes % area) * 100 + area - 1) / area;
    if (bytes > area)
        return QCoreApplication::translate("download", "占模块图片区 %1%（超出 %2 字节）").arg(percent).arg(bytes - area);
    return QCoreApplication::translate("download", "占模块图片区 %1%").arg(percent);
}
