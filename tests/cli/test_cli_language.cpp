// SPDX-License-Identifier: MIT
// The language of lumiq-cli's messages: the desktop's (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG: Chinese for zh*, English otherwise) unless --lang,
// before the command, names one. The test main runs everything in Chinese.
#include "tests/cli/sim_cli_fixture.h"

#include <QImage>

namespace {

class CliLanguage : public CliOnSimulator {
protected:
    // A download with no module to be found: the job's first message.
    CliRun DownloadWithoutAModule(const QStringList& lang, const QProcessEnvironment& locale = {})
    {
        QImage image(5, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString picture = dir.Path(QStringLiteral("a.png"));
        EXPECT_TRUE(image.save(picture, "PNG"));
        QProcessEnvironment env = locale;
        env.insert(QStringLiteral("LUMIQ_SIM_DEVICES"), QString());
        return RunOnSimulator(lang + QStringList{QStringLiteral("download-pictures"), QStringLiteral("--depth"),
                                                 QStringLiteral("16"), picture},
                              env);
    }
};

const QString kChinese = QStringLiteral("下载失败，请检查USB连接，并确认已正确安装驱动！");
const QString kEnglish = QStringLiteral("Download failed. Check the USB connection and that the driver is installed correctly!");

QProcessEnvironment Locale(const char* language, const char* lang)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
    // Empty is as good as unset: LANG decides when LANGUAGE is empty too.
    env.insert(QStringLiteral("LC_ALL"), QString());
    env.insert(QStringLiteral("LC_MESSAGES"), QString());
    return env;
}

struct LanguageCase {
    const char* name;
    QStringList lang;
    QProcessEnvironment locale;
    bool english;
};

}  // namespace

TEST_F(CliLanguage, FollowsTheLocaleOrTheLangOption)
{
    const LanguageCase cases[] = {
        {"TestsLocaleIsChinese", {}, {}, false},
        {"EnglishLocale", {}, Locale("en_US", "en_US.UTF-8"), true},
        {"CLocale", {}, Locale("", "C.UTF-8"), true},
        {"ChineseFromLangAlone", {}, Locale("", "zh_CN.UTF-8"), false},
        {"TaiwanIsChineseToo", {}, Locale("zh_TW", "C.UTF-8"), false},
        {"LangEnOverridesAChineseLocale", {"--lang", "en"}, {}, true},
        {"LangZhOverridesAnEnglishLocale", {"--lang=zh"}, Locale("en_US", "en_US.UTF-8"), false},
    };
    for (const LanguageCase& c : cases) {
        const CliRun run = DownloadWithoutAModule(c.lang, c.locale);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        const QString err = QString::fromUtf8(run.err);
        EXPECT_TRUE(err.contains(c.english ? kEnglish : kChinese)) << c.name << ": " << run.err.constData();
        EXPECT_FALSE(err.contains(c.english ? kChinese : kEnglish)) << c.name;
    }
}

TEST_F(CliLanguage, UnknownLanguageIsAUsageError)
{
    for (const QStringList& args : {QStringList{"--lang", "fr", "ports"}, QStringList{"--lang"}, QStringList{"--lang=", "ports"}}) {
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << qPrintable(args.join(u' '));
        EXPECT_TRUE(run.err.startsWith("lumiq-cli: --lang ")) << run.err.constData();
    }
}
