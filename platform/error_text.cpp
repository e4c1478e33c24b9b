// SPDX-License-Identifier: MIT
#include "platform/error_text.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace {

// Turns errno values into text in two layers. UserErrorText looks first in a fixed table of
// translatable sentences, then asks SystemErrorText for the C library's words, and finally falls
// back to a generic message with the number. The table holds source strings, which are translated
// at each lookup, so a change of language needs no rebuilt table.
struct CodeText {
    int code;
    const char* text;  // untranslated
};

// The failures a user of files and serial ports meets.
constexpr CodeText kTexts[] = {
    {ENOENT, QT_TRANSLATE_NOOP("platform", "找不到指定的文件或设备。")},
    {EACCES, QT_TRANSLATE_NOOP("platform", "拒绝访问，没有足够的权限。")},
    {EPERM, QT_TRANSLATE_NOOP("platform", "不允许执行该操作。")},
    {EBUSY, QT_TRANSLATE_NOOP("platform", "设备正被其他程序使用。")},
    {EIO, QT_TRANSLATE_NOOP("platform", "输入/输出错误，设备可能已断开。")},
    {ENXIO, QT_TRANSLATE_NOOP("platform", "设备不存在或已断开。")},
    {ENODEV, QT_TRANSLATE_NOOP("platform", "设备不存在或已断开。")},
    {ETIMEDOUT, QT_TRANSLATE_NOOP("platform", "操作超时，设备在规定时间内没有接收数据。")},
    {EINVAL, QT_TRANSLATE_NOOP("platform", "参数无效，设备不接受所选的设置。")},
    {ENOTTY, QT_TRANSLATE_NOOP("platform", "该设备不是串口。")},
    {ENOSPC, QT_TRANSLATE_NOOP("platform", "磁盘空间不足。")},
    {EDQUOT, QT_TRANSLATE_NOOP("platform", "超出磁盘配额。")},
    {EROFS, QT_TRANSLATE_NOOP("platform", "文件系统是只读的。")},
    {EISDIR, QT_TRANSLATE_NOOP("platform", "指定的路径是一个文件夹。")},
    {ENOTDIR, QT_TRANSLATE_NOOP("platform", "路径中有一部分不是文件夹。")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("platform", "文件名太长。")},
    {ELOOP, QT_TRANSLATE_NOOP("platform", "路径中的符号链接太多。")},
    {EEXIST, QT_TRANSLATE_NOOP("platform", "文件已存在。")},
    {EFBIG, QT_TRANSLATE_NOOP("platform", "文件太大。")},
    {EMFILE, QT_TRANSLATE_NOOP("platform", "打开的文件太多。")},
    {ENFILE, QT_TRANSLATE_NOOP("platform", "打开的文件太多。")},
    {ENOMEM, QT_TRANSLATE_NOOP("platform", "内存不足。")},
    {EBADF, QT_TRANSLATE_NOOP("platform", "文件没有打开。")},
};

}  // namespace

// The range check comes before the cast, so a code above INT32_MAX cannot turn into a negative
// int.
QString SystemErrorText(uint32_t errorCode)
{
    // glibc invents "Unknown error N" for codes it does not know; that is no
    // text of the system's, so those codes have none.
    if (errorCode == 0 || errorCode > static_cast<uint32_t>(INT32_MAX)
        || ::strerrorname_np(static_cast<int>(errorCode)) == nullptr)
        return {};
    char buf[256];
    // The GNU strerror_r may return a static string and leave buf untouched, so only the returned
    // pointer is read.
    const char* text = ::strerror_r(static_cast<int>(errorCode), buf, sizeof buf);
    return QString::fromLocal8Bit(text);
}

QString UserErrorText(int errorCode)
{
    for (const CodeText& t : kTexts)
        if (t.code == errorCode)
            return QCoreApplication::translate("platform", t.text);
    // Zero and negative codes skip the system lookup, since the cast would make -1 into
    // 4294967295; they end in the unknown-error text.
    const QString system = errorCode > 0 ? SystemErrorText(static_cast<uint32_t>(errorCode)) : QString();
    if (system.isEmpty())
        return QCoreApplication::translate("platform", "发生未知错误（错误代码 %1）。").arg(errorCode);
    // The system's words go in last, so a percent sign in them is not taken for a placeholder.
    return QCoreApplication::translate("platform", "系统错误 %1：%2").arg(errorCode).arg(system);
}
