// SPDX-License-Identifier: MIT
#include "download/picture_table.h"

#include "convert/picture_index.h"
#include "convert/pixel_encoding.h"
#include "download/little_endian.h"

#include <QCoreApplication>
#include <QFileInfo>

uint64_t PictureBytes(const QSize& size, ColorDepth depth)
{
    return ConvertedSize(static_cast<uint64_t>(size.width()), static_cast<uint64_t>(size.height()), depth);
}

std::vector<uint8_t> BuildPictureTable(const std::vector<QSize>& sizes, ColorDepth depth)
{
    std::vector<uint8_t> table(sizes.size() * kPictureEntryBytes, 0);
    uint64_t address = PICTURE_BASE_ADDRESS;
    for (size_t i = 0; i < sizes.size(); ++i) {
        uint8_t* e = table.data() + i * kPictureEntryBytes;
        const uint64_t width = static_cast<uint16_t>(sizes[i].width());
        const uint64_t height = static_cast<uint16_t>(sizes[i].height());
        const uint64_t size = ConvertedSize(width, height, depth) % kMaxPictureBytes;
        PutLe(e + 0, i, 2);
        PutLe(e + 3, address, 4);
        PutLe(e + 7, width, 2);
        PutLe(e + 9, height, 2);
        PutLe(e + 11, size, 3);
        address += size;
    }
    return table;
}

uint64_t PictureDataLength(const std::vector<QSize>& sizes, ColorDepth depth)
{
    uint64_t total = 0;
    for (const QSize& s : sizes)
        total += PictureBytes(s, depth);
    return total;
}

QString PictureCountProblem(int count)
{
    if (count <= kMaxPictures)
        return {};
    return QCoreApplication::translate("download", "列表中有%1张图片，一次最多只能下载%2张，未下载任何内容。").arg(count).arg(kMaxPictures);
}

QString PictureLimitProblem(const QStringList& paths, const std::vector<QSize>& sizes, ColorDepth depth)
{
    uint64_t total = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const QSize& s = sizes[i];
        const QString name = QFileInfo(paths.value(static_cast<int>(i))).fileName();
        if (s.width() > kMaxPictureSide || s.height() > kMaxPictureSide)
            return QCoreApplication::translate("download", "图片“%1”（第%2张）为%3×%4像素，宽度和高度都不能超过%5，未下载任何内容。")
                .arg(name)
                .arg(i + 1)
                .arg(s.width())
                .arg(s.height())
                .arg(kMaxPictureSide);
        const uint64_t bytes = PictureBytes(s, depth);
        if (bytes >= kMaxPictureBytes)
            return QCoreApplication::translate("download", "图片“%1”（第%2张）的像素数据有%3字节，单张图片必须小于%4字节，未下载任何内容。")
                .arg(name)
                .arg(i + 1)
                .arg(bytes)
                .arg(kMaxPictureBytes);
        total += bytes;
        // Addresses are 32-bit: a picture ending past 4 GiB would land at a wrapped address.
        if (PICTURE_BASE_ADDRESS + total > (uint64_t{1} << 32))
            return QCoreApplication::translate("download", "到图片“%1”（第%2张）为止像素数据已超出模块的32位地址范围，未下载任何内容。")
                .arg(name)
                .arg(i + 1);
    }
    return {};
}
