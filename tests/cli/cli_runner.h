#pragma once
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <grp.h>
#include <unistd.h>

// Runs the built lumiq-cli with arguments (and extra environment), as a
// script in a build would.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// With `uid` and `gid` the program runs as that user (the tests must run as
// root to give them).
inline CliRun RunCli(const QStringList& args, const QProcessEnvironment& extraEnv = {}, uid_t uid = ::getuid(),
                     gid_t gid = ::getgid())
{
    QProcess process;
    if (uid != ::getuid() || gid != ::getgid())
        process.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(127);
        });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : extraEnv.keys())
        env.insert(key, extraEnv.value(key));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(LUMIQ_CLI_PATH), args);
    CliRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
