#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What a program printed and how it ended.
struct ProgramRun {
    bool started = false;
    int exitCode = -1;  // -1 also when it crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

// Runs `program` (a path or a name in PATH) with the arguments, the test's
// environment plus `extraEnv`, in `workDir` (empty: the current folder).
ProgramRun RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& extraEnv = {},
                      const QString& workDir = {});

// True when `name` is found in PATH (the validators are optional).
bool HaveProgram(const QString& name);
