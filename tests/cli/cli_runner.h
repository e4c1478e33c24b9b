// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <grp.h>
#include <unistd.h>

// What a program printed and how it ended.
struct CliRun {
    int exitCode = -1;  // -1 also when it did not start, crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// Runs `program` (a path or a name in PATH) with the arguments, the test's
// environment plus `extraEnv`, in `workDir` (empty: the current folder).
// With `uid` and `gid` the program runs as that user (the tests must run as
// root to give them).
inline CliRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& extraEnv = {},
                         const QString& workDir = {}, uid_t uid = ::getuid(), gid_t gid = ::getgid(),
                         const QByteArray* input = nullptr)
{
    QProcess process;
    if (uid != ::getuid() || gid != ::getgid())
        process.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(127);
        });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extraEnv);
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, args);
    // Standard input: `input`, then its end; without one, nothing at all.
    if (input)
        process.write(*input);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Runs the built lumiq-cli with arguments (and extra environment), as a
// script in a build would.
inline CliRun RunCli(const QStringList& args, const QProcessEnvironment& extraEnv = {}, uid_t uid = ::getuid(),
                     gid_t gid = ::getgid())
{
    return RunProgram(QStringLiteral(LUMIQ_CLI_PATH), args, extraEnv, {}, uid, gid);
}

// The same with `input` on standard input, in `workDir` (empty: the current
// folder).
inline CliRun RunCliWithInput(const QStringList& args, const QByteArray& input, const QProcessEnvironment& extraEnv = {},
                              const QString& workDir = {})
{
    return RunProgram(QStringLiteral(LUMIQ_CLI_PATH), args, extraEnv, workDir, ::getuid(), ::getgid(), &input);
}
