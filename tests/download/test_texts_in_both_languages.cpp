// SPDX-License-Identifier: MIT
// The main messages of the downloads, the conversions and the platform layer, in Chinese
// (the sources' words, byte for byte) and in English (the catalogue's).
#include "convert/export_result.h"
#include "convert/pixel_format.h"
#include "download/job_dialogs.h"
#include "download/job_texts.h"
#include "download/media_texts.h"
#include "download/module_map.h"
#include "download/picture_table.h"
#include "download/transfer_meter.h"
#include "platform/error_text.h"
#include "platform/gbk_text_file.h"
#include "platform/ui_translation.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Compares user-visible texts, row by row, with their Chinese and English wording. Each row holds
// a function instead of a finished string, because the language is decided when the text is made:
// ExpectAll first puts a CUiTranslation in place and calls the functions while it lives. Chinese
// is what remains once an English translation has been destroyed, which the last test checks. The
// first row must stay UsbOpenFailed, as that test picks it by index.
struct TextCase {
    const char* name;
    std::function<QString()> text;
    const char* chinese;
    const char* english;
};

const TextCase kCases[] = {
    {"UsbOpenFailed", JobText::UsbOpenFailed, "下载失败，请检查USB连接，并确认已正确安装驱动！",
     "Download failed. Check the USB connection and that the driver is installed correctly!"},
    {"AskExportIndex", JobText::AskExportIndex, "下载成功，是否导出索引文件？", "Download succeeded. Save the index?"},
    {"PicturesFailed", JobText::PicturesFailed, "下载图片失败!", "Downloading the pictures failed!"},
    {"CancelledBeforeSending", [] { return JobText::Cancelled(kPictureArea.Kind(), 0, 0); },
     "下载已取消，未向模块发送任何数据。", "Download cancelled. Nothing was sent to the module."},
    {"CancelledHalfway", [] { return JobText::Cancelled(kSoundArea.Kind(), 4096, 10000); },
     "下载已取消：已发送 4096 / 10000 字节。模块中的声音表描述的数据多于已发送的数据，重新下载即可恢复。",
     "Download cancelled: 4096 / 10000 bytes sent. The module's sound table describes more data than was sent; "
     "download again to put it right."},
    {"PicturesSkipped", [] { return JobText::PicturesSkipped(2); }, "下载成功（2 张图片无法读取，按 0 × 0 写入）",
     "Download succeeded (2 pictures could not be read and were written as 0 × 0)"},
    {"FontsDownloaded", [] { return JobText::FontsDownloaded(3, 1234); }, "字库下载成功：3 个字库文件，共 1234 字节。",
     "Font download succeeded: 3 font files, 1234 bytes in all."},
    {"NotPcmWave", [] { return JobText::NotPcmWave(QStringLiteral("beep.wav")); }, "beep.wav 不是 PCM WAV 文件，未写入。",
     "beep.wav is not a PCM WAV file; not written."},
    {"TooManySounds", MediaText::TooManySounds, "一次最多只能下载128个声音文件！",
     "At most 128 sound files can be downloaded at a time!"},
    {"FontAreaFull", [] { return CapacityProblem(kFontArea, kFontArea.Bytes() + 5); },
     "字库数据共 10354693 字节，模块字库区只有 10354688 字节，超出 5 字节，未下载！",
     "Too much font data: 10354693 bytes, but the module's font area holds only 10354688 bytes (5 bytes over). "
     "Nothing was downloaded!"},
    {"PictureAreaShare", [] { return PictureAreaShareText(kPictureArea.Bytes() / 4); }, "占模块图片区 25%",
     "25% of the module's picture area"},
    {"PictureAreaOver", [] { return PictureAreaShareText(kPictureArea.Bytes() + 7); }, "占模块图片区 101%（超出 7 字节）",
     "101% of the module's picture area (7 bytes over)"},
    {"TooManyPictures", [] { return PictureCountProblem(kMaxPictures + 1); },
     "列表中有65537张图片，一次最多只能下载65536张，未下载任何内容。",
     "The list holds 65537 pictures, but at most 65536 can be downloaded at a time. Nothing was downloaded."},
    {"Transfer", [] { return TransferText({12300000, 150000000, 600000, 250}); },
     "已发送 12.3 / 150.0 MB，0.60 MB/s，剩余 4 分 10 秒", "Sent 12.3 / 150.0 MB, 0.60 MB/s, 4 min 10 s left"},
    {"TransferBeforeARate", [] { return TransferText({0, 150000000, 0, -1}); }, "已发送 0.0 / 150.0 MB，正在测量速率",
     "Sent 0.0 / 150.0 MB, measuring the rate"},
    {"Hours", [] { return DurationText(3720); }, "1 小时 2 分", "1 h 2 min"},
    {"SoundFilesDialog", [] { return SoundFilesDialog().title + u'|' + SoundFilesDialog().filter; },
     "选择声音文件|声音文件(*.wav)|*.wav||", "Choose the sound files|Sound files (*.wav)|*.wav||"},
    {"ConversionBuffer", ConversionBufferError, "内存不足，无法分配转换缓冲区！",
     "Out of memory: cannot allocate the conversion buffer!"},
    {"DepthLabels", [] { return DepthLabels().join(u'|'); }, "16位|24位", "16-bit|24-bit"},
    {"NoSuchFile", [] { return UserErrorText(ENOENT); }, "找不到指定的文件或设备。", "The file or device does not exist."},
    {"NotASerialPort", [] { return UserErrorText(ENOTTY); }, "该设备不是串口。", "The device is not a serial port."},
    {"UnknownError", [] { return UserErrorText(-3); }, "发生未知错误（错误代码 -3）。", "An unknown error occurred (error code -3)."},
    // The system's own words (here %s) are the C library's, in its language.
    {"SystemError", [] { return UserErrorText(ECONNREFUSED).replace(SystemErrorText(ECONNREFUSED), QStringLiteral("%s")); },
     "系统错误 111：%s", "System error 111: %s"},
    {"NotGbk", [] {
         GbkTextFile file;
         // The sink accepts everything, so a failing Write points to the encoding. If attaching
         // fails or Write succeeds, the row yields an empty string, which matches neither wording.
         const bool attached = file.Attach([](std::string_view, QString&) { return true; });
         return attached && !file.Write(u"emoji \U0001F600") ? file.Error() : QString();
     },
     "GBK 编码无法表示这段文字中的字符：emoji \U0001F600",
     "The GBK encoding cannot represent the characters of this text: emoji \U0001F600"},
};

void ExpectAll(UiLanguage language)
{
    // Has to stay alive through the loop, since the texts are made one by one inside it.
    const CUiTranslation translation(language);
    // EXPECT lets the loop go on after a mismatch, and the row's name marks which text it was.
    for (const TextCase& c : kCases)
        EXPECT_EQ(c.text(), QString::fromUtf8(language == UiLanguage::Chinese ? c.chinese : c.english)) << c.name;
}

}  // namespace

TEST(TextsInBothLanguages, Chinese) { ExpectAll(UiLanguage::Chinese); }

TEST(TextsInBothLanguages, English)
{
    {
        const CUiTranslation english(UiLanguage::English);
        // Stops here when the catalogue did not load, instead of reporting a mismatch for row
        // after row. The inner block ends this translation before ExpectAll makes its own.
        ASSERT_TRUE(english.Loaded());
    }
    ExpectAll(UiLanguage::English);
}

TEST(TextsInBothLanguages, ChineseAgainOnceTheEnglishIsGone)
{
    { const CUiTranslation english(UiLanguage::English); }
    // The block above has already destroyed the translation, so this text is made without one.
    EXPECT_EQ(JobText::UsbOpenFailed(), QString::fromUtf8(kCases[0].chinese));
}
