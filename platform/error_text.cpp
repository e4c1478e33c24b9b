// SPDX-License-Identifier: MIT
#include "platform/error_text.h"

#include <cerrno>
#include <cstring>

namespace {

struct CodeText {
    int code;
    const char16_t* text;
};

// The failures a user of files and serial ports meets.
constexpr CodeText kTexts[] = {
    {ENOENT, u"找不到指定的文件或设备。"},
    {EACCES, u"拒绝访问，没有足够的权限。"},
    {EPERM, u"不允许执行该操作。"},
    {EBUSY, u"设备正被其他程序使用。"},
    {EIO, u"输入/输出错误，设备可能已断开。"},
    {ENXIO, u"设备不存在或已断开。"},
    {ENODEV, u"设备不存在或已断开。"},
    {ETIMEDOUT, u"操作超时，设备在规定时间内没有接收数据。"},
    {EINVAL, u"参数无效，设备不接受所选的设置。"},
    {ENOTTY, u"该设备不是串口。"},
    {ENOSPC, u"磁盘空间不足。"},
    {EDQUOT, u"超出磁盘配额。"},
    {EROFS, u"文件系统是只读的。"},
    {EISDIR, u"指定的路径是一个文件夹。"},
    {ENOTDIR, u"路径中有一部分不是文件夹。"},
    {ENAMETOOLONG, u"文件名太长。"},
    {ELOOP, u"路径中的符号链接太多。"},
    {EEXIST, u"文件已存在。"},
    {EFBIG, u"文件太大。"},
    {EMFILE, u"打开的文件太多。"},
    {ENFILE, u"打开的文件太多。"},
    {ENOMEM, u"内存不足。"},
    {EBADF, u"文件没有打开。"},
};

}  // namespace

QString SystemErrorText(uint32_t errorCode)
{
    // glibc invents "Unknown error N" for codes it does not know; that is no
    // text of the system's, so those codes have none.
    if (errorCode == 0 || errorCode > static_cast<uint32_t>(INT32_MAX)
        || ::strerrorname_np(static_cast<int>(errorCode)) == nullptr)
        return {};
    char buf[256];
    const char* text = ::strerror_r(static_cast<int>(errorCode), buf, sizeof buf);
    return QString::fromLocal8Bit(text);
}

QString UserErrorText(int errorCode)
{
    for (const CodeText& t : kTexts)
        if (t.code == errorCode)
            return QString::fromUtf16(t.text);
    const QString system = errorCode > 0 ? SystemErrorText(static_cast<uint32_t>(errorCode)) : QString();
    if (system.isEmpty())
        return QStringLiteral("发生未知错误（错误代码 %1）。").arg(errorCode);
    return QStringLiteral("系统错误 %1：%2").arg(errorCode).arg(system);
}
