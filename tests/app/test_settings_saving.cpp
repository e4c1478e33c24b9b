// SPDX-License-Identifier: MIT
// Settings files that cannot be read or written. The window's texts are
// Chinese.
#include "app/app_settings.h"
#include "app/settings_save_notice.h"
#include "tests/app/scripted_window.h"
#include "tests/app/window_controls.h"
#include "tests/common/normal_user.h"
#include "tests/common/temp_dir.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString NotSavedText(const QString& file)
{
    return QStringLiteral("设置无法保存到 %1，本次运行中的更改不会保留到下次启动。").arg(file);
}

// Something in place of the user's settings file of this test program (the
// test main points the configuration folder at a folder of its own), removed
// at the end.
class UserSettingsPath {
public:
    explicit UserSettingsPath(const std::function<bool(const QString&)>& make)
        : m_path(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/lumiq/lumiq.conf"))
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        m_made = make(m_path);
    }
    ~UserSettingsPath()
    {
        if (!QFile::remove(m_path))
            QDir().rmdir(m_path);
    }
    UserSettingsPath(const UserSettingsPath&) = delete;
    UserSettingsPath& operator=(const UserSettingsPath&) = delete;

    const QString& Path() const { return m_path; }
    bool Made() const { return m_made; }

private:
    QString m_path;
    bool m_made = false;
};

// A FIFO in place of the settings file would keep the window from ever
// starting; a folder cannot be a file either. Neither is read: the settings
// last for the run, and the first change is told as not saved.
TEST(UserSettings, WhatIsNotARegularFileIsNotRead)
{
    const std::pair<const char*, std::function<bool(const QString&)>> cases[] = {
        {"fifo", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const UserSettingsPath path(make);
        ASSERT_TRUE(path.Made());
        auto opening = std::async(std::launch::async, [] { return AppSettings::UserStore(); });
        if (opening.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the blocked opens go, so that the test can end.
            do {
                const int writer = ::open(QFile::encodeName(path.Path()).constData(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0)
                    ::close(writer);
            } while (opening.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready);
            FAIL() << "the settings file was opened for reading";
        }
        AppSettings settings(opening.get());
        QStringList told;
        settings.SetSaveFailureHandler([&told](const QString& file) { told << file; });
        EXPECT_EQ(settings.Port(), QString());
        settings.SetPort(QStringLiteral("/dev/ttyS1"));
        settings.SetPort(QStringLiteral("/dev/ttyS2"));
        EXPECT_EQ(settings.Port(), QStringLiteral("/dev/ttyS2"));
        EXPECT_EQ(told, QStringList{path.Path()});
        EXPECT_FALSE(QFileInfo(path.Path()).isFile());
    }
}

TEST(UserSettings, ARegularFileIsReadAndWritten)
{
    const UserSettingsPath path([](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly) && f.write("[serial]\nport=/dev/ttyS3\n") > 0;
    });
    ASSERT_TRUE(path.Made());
    AppSettings settings(AppSettings::UserStore());
    int told = 0;
    settings.SetSaveFailureHandler([&told](const QString&) { ++told; });
    EXPECT_EQ(settings.Port(), QStringLiteral("/dev/ttyS3"));
    settings.SetPort(QStringLiteral("/dev/ttyS4"));
    // Written at once, not at the end of the run.
    EXPECT_EQ(QSettings(path.Path(), QSettings::IniFormat).value(QStringLiteral("serial/port")).toString(),
              QStringLiteral("/dev/ttyS4"));
    EXPECT_EQ(told, 0);
}

// A settings file the window cannot write: the first change is told, once,
// naming the file; later changes say nothing more.
TEST(SettingsSaving, TheWindowTellsOnceWhenSettingsCannotBeSaved)
{
    TempDir dir;
    const QString plain = dir.Write(QStringLiteral("plain"), "x");
    const QString readOnlyFolder = dir.Path(QStringLiteral("ro"));
    ASSERT_TRUE(QDir().mkdir(readOnlyFolder));
    ASSERT_EQ(::chmod(QFile::encodeName(readOnlyFolder).constData(), 0555), 0);
    // Under a regular file no folder can be made, even by root; a read-only
    // folder stops a normal user.
    for (const QString& file : {plain + QStringLiteral("/lumiq.conf"), readOnlyFolder + QStringLiteral("/lumiq.conf")}) {
        SCOPED_TRACE(file.toStdString());
        const AsNormalUser user;
        ScriptedWindow w(std::make_unique<QSettings>(file, QSettings::IniFormat));
        TellWhenSettingsAreNotSaved(w.dlg);
        EXPECT_TRUE(w.prompts->messages.empty());
        Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
        Combo(w.dlg, Ctl::ModeList)->setCurrentIndex(2);
        Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(0);
        ASSERT_EQ(w.prompts->messages.size(), 1u);
        EXPECT_EQ(w.prompts->messages[0].text, NotSavedText(file));
        EXPECT_EQ(w.prompts->messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(w.prompts->messages[0].buttons, MsgButtons::Ok);
        // The changes still hold for this run.
        EXPECT_EQ(w.dlg.KeptSettings().Window().mode, DisplayMode::OnClick);
    }
}

// A change that failed before the window was told to report is told as
// soon as it is.
TEST(SettingsSaving, AFailureBeforeTheNoticeIsToldAtOnce)
{
    TempDir dir;
    const QString file = dir.Write(QStringLiteral("plain"), "x") + QStringLiteral("/lumiq.conf");
    ScriptedWindow w(std::make_unique<QSettings>(file, QSettings::IniFormat));
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    EXPECT_TRUE(w.prompts->messages.empty());
    TellWhenSettingsAreNotSaved(w.dlg);
    EXPECT_EQ(w.prompts->MessageTexts(), QStringList{NotSavedText(file)});
}

TEST(SettingsSaving, ASettingsFileThatTakesTheChangesTellsNothing)
{
    TempDir dir;
    const QString file = dir.Path(QStringLiteral("lumiq.conf"));
    ScriptedWindow w(std::make_unique<QSettings>(file, QSettings::IniFormat));
    TellWhenSettingsAreNotSaved(w.dlg);
    Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    EXPECT_TRUE(w.prompts->messages.empty());
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value(QStringLiteral("window/depth")).toString(),
              QStringLiteral("24"));
}

}  // namespace
