#include "tests/package/program_run.h"

#include <QProcess>
#include <QStandardPaths>

ProgramRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& extraEnv,
                      const QString& workDir)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extraEnv);
    process.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, args);
    ProgramRun run;
    run.started = process.waitForStarted(30000);
    if (!run.started || !process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

bool HaveProgram(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }
