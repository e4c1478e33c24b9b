// SPDX-License-Identifier: MIT
#include "app/app_settings.h"
#include "download/job_dialogs.h"
#include "tests/app/extra_ports.h"
#include "tests/app/scripted_window.h"
#include "tests/app/settings_fixture.h"
#include "tests/app/window_controls.h"
#include "tests/common/temp_dir.h"

#include <QDir>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

// Checks that what the user picks in the window is kept in a settings store and read back by the
// next window. A test usually runs one ScriptedWindow on Store() in an inner block, so that it is
// gone before a second window opens on the same settings and shows what was kept. Lists are set by
// index and read back by text, and the file dialogs' start folders are read from the prompts that
// the scripted window records.
class Settings : public SettingsFixture {};

TEST_F(Settings, TheFirstStartShowsTheDefaults)
{
    ScriptedWindow w(Store());
    EXPECT_EQ(Combo(w.dlg, Ctl::DepthList)->currentText(), QStringLiteral("16位"));
    EXPECT_EQ(Combo(w.dlg, Ctl::BaudList)->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(Combo(w.dlg, Ctl::ModeList)->currentIndex(), 0);
    // The ports found depend on the machine, and an empty combo box has the current index -1.
    EXPECT_EQ(Combo(w.dlg, Ctl::PortList)->currentIndex(), Combo(w.dlg, Ctl::PortList)->count() > 0 ? 0 : -1);
    EXPECT_EQ(w.dlg.Settings().depth, PixelFormat::Rgb565);
}

TEST_F(Settings, WhatWasChosenComesBackAtTheNextStart)
{
    // Declared outside the inner block, so that both windows find the two ports.
    const ExtraPorts ports("/tmp/lumiq-test-port-a:/tmp/lumiq-test-port-b");
    QRect geometry;
    {
        ScriptedWindow w(Store());
        Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
        Combo(w.dlg, Ctl::BaudList)->setCurrentIndex(4);
        Combo(w.dlg, Ctl::ModeList)->setCurrentIndex(2);
        QComboBox* port = Combo(w.dlg, Ctl::PortList);
        // Looked up by name, since the machine's own ports may shift its index.
        port->setCurrentIndex(port->findText(QStringLiteral("/tmp/lumiq-test-port-b")));
        w.dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
        // Within the screen: a place that is not is moved onto it.
        const QSize room = w.dlg.screen()->availableGeometry().size();
        // Differs from the natural size, so a default placement cannot pass for a restored one. At
        // x = 40 the cap leaves 40 pixels free on the right: on a screen 800 wide, a window of 800
        // gets min(860, 720) = 720 and ends at 760.
        w.dlg.setGeometry(QRect(40, 30, std::min(w.dlg.width() + 60, room.width() - 80), w.dlg.height() - 40));
        // Read back rather than taken from the request, as the window's minimum size may have
        // changed it.
        geometry = w.dlg.geometry();
        w.dlg.close();
    }
    ScriptedWindow w(Store());
    EXPECT_EQ(Combo(w.dlg, Ctl::DepthList)->currentText(), QStringLiteral("24位"));
    EXPECT_EQ(Combo(w.dlg, Ctl::BaudList)->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(Combo(w.dlg, Ctl::ModeList)->currentText(), QStringLiteral("点击图片时"));
    EXPECT_EQ(Combo(w.dlg, Ctl::PortList)->currentText(), QStringLiteral("/tmp/lumiq-test-port-b"));
    // The settings the commands see start as the controls show them.
    EXPECT_EQ(w.dlg.Settings().depth, PixelFormat::Rgb888);
    EXPECT_EQ(w.dlg.Settings().mode, DisplayMode::OnClick);
    w.dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.dlg));
    EXPECT_EQ(w.dlg.geometry(), geometry);
}

// Not silently replaced by another device: shown as gone (see the main
// window's tests).
TEST_F(Settings, APortThatIsGoneStaysChosenAndIsShownAsGone)
{
    {
        // Ends with this block, after the window declared below it, so port z is there for the
        // first window and gone for the second.
        const ExtraPorts ports("/tmp/lumiq-test-port-a:/tmp/lumiq-test-port-z");
        ScriptedWindow w(Store());
        QComboBox* port = Combo(w.dlg, Ctl::PortList);
        port->setCurrentIndex(port->findText(QStringLiteral("/tmp/lumiq-test-port-z")));
    }
    const ExtraPorts ports("/tmp/lumiq-test-port-a");
    ScriptedWindow w(Store());
    // The gone port takes the first place, before the one that was found. Only the shown text
    // carries the suffix; ChosenPort() gives the bare path.
    EXPECT_EQ(Combo(w.dlg, Ctl::PortList)->currentIndex(), 0);
    EXPECT_EQ(Combo(w.dlg, Ctl::PortList)->currentText(), QStringLiteral("/tmp/lumiq-test-port-z（未连接）"));
    EXPECT_EQ(w.dlg.ChosenPort(), QStringLiteral("/tmp/lumiq-test-port-z"));
}

TEST_F(Settings, ValuesThatDoNotReadAreTheDefaults)
{
    {
        // The block ends the store before the window opens its own: QSettings writes pending
        // changes at the latest when it is destroyed.
        auto store = Store();
        store->setValue(QStringLiteral("window/depth"), QStringLiteral("32"));
        store->setValue(QStringLiteral("serial/baud"), QStringLiteral("115200"));
        store->setValue(QStringLiteral("serial/displayMode"), QStringLiteral("sometimes"));
        store->setValue(QStringLiteral("window/geometry"), QByteArray("not a geometry"));
    }
    ScriptedWindow w(Store());
    EXPECT_EQ(Combo(w.dlg, Ctl::DepthList)->currentText(), QStringLiteral("16位"));
    EXPECT_EQ(Combo(w.dlg, Ctl::BaudList)->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(Combo(w.dlg, Ctl::ModeList)->currentIndex(), 0);
    // A window without a store gives the place to compare with; neither window is shown.
    const ScriptedWindow first;
    EXPECT_EQ(w.dlg.geometry(), first.dlg.geometry());  // placed as at a first start
}

TEST_F(Settings, FileDialogsStartWhereTheirKindWasLastChosen)
{
    const QString pictures = dir.Path(QStringLiteral("照片"));
    const QString lists = dir.Path(QStringLiteral("lists"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QDir().mkpath(lists));
    {
        ScriptedWindow w(Store());
        // The file a.png is never made: the folder is taken from the chosen path alone.
        w.Import({pictures + QStringLiteral("/a.png")});
        EXPECT_TRUE(w.prompts->openSpecs.at(0).folder.isEmpty());  // nothing chosen yet
        w.prompts->savePaths.push_back(lists + QStringLiteral("/l.txt"));
        Trigger(w.dlg, Cmd::SaveList);
        // Choosing nothing still records where the dialog started. It is the pictures' folder,
        // although the list was saved elsewhere in between.
        w.Import({});
        EXPECT_EQ(w.prompts->openSpecs.at(1).folder, pictures);
    }
    ScriptedWindow w(Store());
    w.Import({});
    EXPECT_EQ(w.prompts->openSpecs.at(0).folder, pictures);
    // Opening a list starts where one was last saved: both dialogs share a kind.
    Trigger(w.dlg, Cmd::OpenList);
    EXPECT_EQ(w.prompts->openSpecs.at(1).folder, lists);
    // The downloads' dialogs too; a kind never chosen starts where the dialog likes.
    w.dlg.Prompts().OpenFiles(FontConfigDialog());
    EXPECT_TRUE(w.prompts->openSpecs.at(2).folder.isEmpty());
    // A folder that has gone since is forgotten.
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    w.Import({});
    EXPECT_TRUE(w.prompts->openSpecs.at(3).folder.isEmpty());
}

TEST_F(Settings, WithoutAStoreNothingOutlivesTheWindow)
{
    {
        ScriptedWindow w;
        Combo(w.dlg, Ctl::DepthList)->setCurrentIndex(1);
    }
    ScriptedWindow w;
    EXPECT_EQ(Combo(w.dlg, Ctl::DepthList)->currentIndex(), 0);
}

// The program's own settings file lies in the configuration folder the
// environment names, which the tests point at a folder of their own.
TEST(UserSettings, LieInTheConfigurationFolder)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty());
    // Canonical paths resolve links, so a link to the user's own folder is noticed too.
    EXPECT_NE(QDir(config).canonicalPath(), QDir(QDir::homePath() + QStringLiteral("/.config")).canonicalPath());
    EXPECT_EQ(AppSettings::UserStore()->fileName(), config + QStringLiteral("/lumiq/lumiq.conf"));
}
