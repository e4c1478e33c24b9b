// SPDX-License-Identifier: MIT
#include "platform/gbk_text_file.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

// Drives GbkTextFile from opening to closing: Create or Attach opens it, Write encodes text to GBK
// with CR LF line ends, and Close passes on what is still buffered. The output is compared as raw
// bytes, so encoding, line ends and buffering are checked together. A failure comes back as false
// with its words in Error(), and the buffer decides when it shows: a short write can succeed and
// the error appear only at Close.
TEST(GbkTextFile, WritesGbkBytesWithCrLfAndNoBom)
{
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("out.xml"));
    GbkTextFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write(u"<a x=\"图片\">\n"));
    ASSERT_TRUE(file.Write(u"</a>"));
    ASSERT_TRUE(file.Close());
    // 图 = CD BC, 片 = C6 AC in GBK.
    EXPECT_EQ(TempDir::Read(path), QByteArray("<a x=\"\xCD\xBC\xC6\xAC\">\r\n</a>"));
}

TEST(GbkTextFile, RefusesACharacterGbkCannotHoldAndKeepsEarlierLines)
{
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("out.txt"));
    GbkTextFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Write(u"first\n"));
    // The call is refused as a whole: "emoji " alone could be encoded, yet the file read below
    // holds just the first line.
    EXPECT_FALSE(file.Write(u"emoji \U0001F600\n"));
    EXPECT_EQ(file.Error(), QStringLiteral("GBK 编码无法表示这段文字中的字符：emoji \U0001F600\n"));
    EXPECT_FALSE(file.Write(QString(QChar(0xD800))));  // a lone surrogate
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(TempDir::Read(path), QByteArray("first\r\n"));
}

TEST(GbkTextFile, CreateEmptiesAnExistingFile)
{
    TempDir dir;
    const QString path = dir.Write(QStringLiteral("old.txt"), "old contents");
    GbkTextFile file;
    ASSERT_TRUE(file.Create(path));
    ASSERT_TRUE(file.Close());
    EXPECT_TRUE(TempDir::Read(path).isEmpty());
}

TEST(GbkTextFile, CreateFailsInAMissingFolder)
{
    TempDir dir;
    GbkTextFile file;
    EXPECT_FALSE(file.Create(dir.Path(QStringLiteral("no/such/folder/out.txt"))));
    EXPECT_EQ(file.Error(), QStringLiteral("找不到指定的文件或设备。"));
    // After the failed Create no file is open, so the write fails at once instead of being
    // buffered.
    EXPECT_FALSE(file.Write(u"x"));
}

TEST(GbkTextFile, ReportsAFullDisk)
{
    GbkTextFile file;
    // This device can be opened, but each write to it fails with ENOSPC, whose words are expected
    // below.
    ASSERT_TRUE(file.Create(QStringLiteral("/dev/full")));
    const QString big(70000, u'x');  // beyond the buffer, so it is written at once
    EXPECT_FALSE(file.Write(big));
    EXPECT_EQ(file.Error(), QStringLiteral("磁盘空间不足。"));
}

TEST(GbkTextFile, LongTextRoundTripsThroughTheBuffer)
{
    TempDir dir;
    const QString path = dir.Path(QStringLiteral("long.txt"));
    QString line = QStringLiteral("0x12,0x34,中\n");
    QByteArray expected;
    {
        GbkTextFile file;
        ASSERT_TRUE(file.Create(path));
        // A line takes 14 bytes: ten for the numbers and commas, two for 中, two for CR LF. That
        // makes 280000 bytes in all, far beyond the buffer.
        for (int i = 0; i < 20000; ++i) {
            ASSERT_TRUE(file.Write(line));
            expected += "0x12,0x34,\xD6\xD0\r\n";
        }
    }  // closed by the destructor
    EXPECT_EQ(TempDir::Read(path), expected);
}

TEST(GbkTextFile, AttachedWritesIntoTheSinkAndCloseFlushesIt)
{
    // Declared before file, so it is still alive for the sink when file is destroyed.
    std::string received;
    GbkTextFile file;
    ASSERT_TRUE(file.Attach([&received](std::string_view bytes, QString&) {
        received += bytes;
        return true;
    }));
    ASSERT_TRUE(file.Write(u"<a x=\"图片\">\n"));
    EXPECT_EQ(received, "") << "buffered until the block is full or the file closed";
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(received, "<a x=\"\xCD\xBC\xC6\xAC\">\r\n");
    EXPECT_FALSE(file.IsOpen());
}

TEST(GbkTextFile, AttachedReportsTheSinksError)
{
    GbkTextFile file;
    ASSERT_TRUE(file.Attach([](std::string_view, QString& error) {
        error = QStringLiteral("磁盘已满");
        return false;
    }));
    // One byte stays in the buffer and the sink is not called yet, so its error comes out at
    // Close.
    ASSERT_TRUE(file.Write(u"x"));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.Error(), QStringLiteral("磁盘已满"));
}
