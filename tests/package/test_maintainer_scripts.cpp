// SPDX-License-Identifier: MIT
// The package's maintainer scripts reload the udev rules where udev runs and
// do nothing, successfully, where it does not (a container, a chroot).
#include "tests/common/temp_dir.h"
#include "tests/package/program_run.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Runs the script with only `bin` (and the shell's own folder) in PATH;
// returns what the fake udevadm there was called with, one call per line.
struct ScriptRun {
    int exitCode = -1;
    QByteArray output;
    QByteArray udevadmCalls;
};

ScriptRun RunScript(const QString& script, const QString& action, bool withUdevadm)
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
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), bin);
    const ProgramRun run = RunProgram(QStringLiteral("/bin/sh"), {script, action}, env);
    return {run.exitCode, run.out + run.err, TempDir::Read(log)};
}

}  // namespace

TEST(MaintainerScripts, ReloadTheUdevRulesOnlyWhereUdevRuns)
{
    const bool udevRuns = QFileInfo(QStringLiteral("/run/udev")).isDir();
    struct Case {
        const char* script;
        const char* action;
        bool reloads;
    };
    const Case cases[] = {
        {"postinst", "configure", udevRuns},
        {"postinst", "abort-upgrade", false},
        {"postrm", "remove", udevRuns},
        {"postrm", "purge", false},
        {"postrm", "upgrade", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + " " + c.action);
        const QString script = QStringLiteral(LUMIQ_SOURCE_DIR "/res/debian/") + QString::fromUtf8(c.script);
        const ScriptRun with = RunScript(script, QString::fromUtf8(c.action), true);
        EXPECT_EQ(with.exitCode, 0);
        EXPECT_EQ(with.output, QByteArray());
        EXPECT_EQ(with.udevadmCalls, c.reloads ? QByteArray("control --reload-rules\n") : QByteArray());
        // No udev at all: nothing to do, and no failure.
        const ScriptRun without = RunScript(script, QString::fromUtf8(c.action), false);
        EXPECT_EQ(without.exitCode, 0);
        EXPECT_EQ(without.output, QByteArray());
    }
}
