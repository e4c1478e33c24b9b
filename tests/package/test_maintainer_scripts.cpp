// SPDX-License-Identifier: MIT
// The package's maintainer scripts reload the udev rules where udev runs
// (and, once installed, apply them to a module already plugged in) and do
// nothing, successfully, where it does not (a container, a chroot).
#include "tests/common/temp_dir.h"
#include "tests/package/program_run.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the script with only `bin` (and the shell's own folder) in PATH;
// returns what the fake udevadm there was called with, one call per line.
// Whether udev runs is chosen by the test, not by the machine: the script's
// /run/udev is read as a folder in the test's own that exists or not.
struct ScriptRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray udevadmCalls;
};

ScriptRun RunScript(const QString& script, const QString& action, bool withUdevadm, bool udevRuns)
{
    TempDir dir;
    const QString bin = dir.Path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    const QString log = dir.Path(QStringLiteral("udevadm.log"));
    if (withUdevadm) {
        const QString fake = dir.Write(QStringLiteral("bin/udevadm"),
                                       QStringLiteral("#!/bin/sh\necho \"$*\" >> '%1'\n").arg(log).toUtf8());
        QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString runUdev = dir.Path(QStringLiteral("run-udev"));
    if (udevRuns)
        QDir().mkpath(runUdev);
    QByteArray text = TempDir::Read(script);
    EXPECT_TRUE(text.contains(" /run/udev "));
    text.replace(" /run/udev ", (u' ' + runUdev + u' ').toUtf8());
    const QString copy = dir.Write(QStringLiteral("script"), text);
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), bin);
    const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"), {copy, action}, env);
    return {run.exitCode, run.out + run.err, TempDir::Read(log)};
}

}  // namespace

TEST(MaintainerScripts, ReloadAndTriggerTheUdevRulesOnlyWhereUdevRuns)
{
    const QByteArray reload("control --reload-rules\n");
    const QByteArray trigger("trigger --attr-match=idVendor=1514 --attr-match=idProduct=5534\n");
    struct Case {
        const char* script;
        const char* action;
        QByteArray calls;  // where udev runs
    };
    const Case cases[] = {
        {"postinst", "configure", reload + trigger},
        {"postinst", "abort-upgrade", {}},
        {"postrm", "remove", reload},
        {"postrm", "purge", {}},
        {"postrm", "upgrade", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.action);
        const QString script = QStringLiteral(LUMIQ_SOURCE_DIR "/res/debian/") + QString::fromUtf8(c.script);
        const QString action = QString::fromUtf8(c.action);
        const ScriptRun running = RunScript(script, action, true, true);
        EXPECT_EQ(running.exitCode, 0);
        EXPECT_EQ(running.output, QByteArray());
        EXPECT_EQ(running.udevadmCalls, c.calls);
        // udevadm installed but udev not running (a chroot), or no udev at
        // all: nothing to do, and no failure.
        for (bool withUdevadm : {true, false}) {
            const ScriptRun stopped = RunScript(script, action, withUdevadm, false);
            EXPECT_EQ(stopped.exitCode, 0);
            EXPECT_EQ(stopped.output, QByteArray());
            EXPECT_EQ(stopped.udevadmCalls, QByteArray());
        }
    }
}

TEST(MaintainerScripts, UdevRuleGivesTheModuleToTheSeatAndToPlugdev)
{
    const QByteArray rule = TempDir::Read(QStringLiteral(LUMIQ_SOURCE_DIR "/res/60-lumiq.rules"));
    const QList<QByteArray> lines = rule.split('\n');
    QList<QByteArray> rules;
    for (const QByteArray& line : lines)
        if (!line.isEmpty() && !line.startsWith('#'))
            rules << line;
    ASSERT_EQ(rules.size(), 1) << rule.constData();
    for (const char* part : {"ATTR{idVendor}==\"1514\"", "ATTR{idProduct}==\"5534\"", "MODE=\"0660\"", "GROUP=\"plugdev\"",
                             "TAG+=\"uaccess\""})
        EXPECT_TRUE(rules.at(0).contains(part)) << part;
}
