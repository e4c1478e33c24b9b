// SPDX-License-Identifier: MIT
#include "platform/error_text.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The failures a user of the window meets most, in the words shown.
TEST(UserErrorText, CommonFailuresInChinese)
{
    // Each row pairs an errno value with the exact words expected for it.
    const struct {
        int code;
        const char16_t* text;
    } cases[] = {
        {ENOENT, u"找不到指定的文件或设备。"},
        {EACCES, u"拒绝访问，没有足够的权限。"},
        {EBUSY, u"设备正被其他程序使用。"},
        {EIO, u"输入/输出错误，设备可能已断开。"},
        {ETIMEDOUT, u"操作超时，设备在规定时间内没有接收数据。"},
        {EINVAL, u"参数无效，设备不接受所选的设置。"},
        {ENOSPC, u"磁盘空间不足。"},
        {EROFS, u"文件系统是只读的。"},
    };
    // All rows share one check, so the code is streamed to name the row that failed.
    for (const auto& c : cases)
        EXPECT_EQ(UserErrorText(c.code), QString::fromUtf16(c.text)) << c.code;
}

TEST(UserErrorText, OtherCodesKeepTheSystemsWordsInAChineseFrame)
{
    // The expected text is built with strerror at run time, since its words depend on the system
    // and the locale.
    EXPECT_EQ(UserErrorText(EPIPE), QStringLiteral("系统错误 %1：%2").arg(EPIPE).arg(QString::fromLocal8Bit(std::strerror(EPIPE))));
    EXPECT_EQ(UserErrorText(987654), QStringLiteral("发生未知错误（错误代码 987654）。"));
    // Zero gets the unknown-error sentence too, though strerror has words for it.
    EXPECT_EQ(UserErrorText(0), QStringLiteral("发生未知错误（错误代码 0）。"));
}

TEST(SystemErrorText, SystemsWordsOrNothing)
{
    EXPECT_EQ(SystemErrorText(ENOENT), QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_TRUE(SystemErrorText(987654).isEmpty());
    EXPECT_TRUE(SystemErrorText(0).isEmpty());
    // 0x80000000 is 2147483648, one more than a 32-bit int can hold, and must still give an empty
    // text.
    EXPECT_TRUE(SystemErrorText(0x80000000u).isEmpty());
}

}  // namespace
