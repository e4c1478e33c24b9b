// SPDX-License-Identifier: MIT
#pragma once
#include "sim/sim_variables.h"
#include "tests/cli/cli_runner.h"
#include "tests/common/sim_session.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

// lumiq-cli run on the simulated module: a fresh flash image and data folder
// per test, and a reader for what reached the flash.
class CliOnSimulator : public ::testing::Test {
protected:
    CliRun RunOnSimulator(const QStringList& args, const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment env;
        // Whatever the test runner's environment says, the module starts
        // without faults (an empty value is as good as none).
        for (const char* name : SimVariable::kAll)
            env.insert(QString::fromLatin1(name), QString());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LUMIQ_SIM_USB_PATH));
        env.insert(QString::fromLatin1(SimVariable::kFlash), dir.Path(QStringLiteral("flash.img")));
        env.insert(QString::fromLatin1(SimVariable::kDevices), QStringLiteral("1514:5534"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.Path(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), dir.Path(QStringLiteral("cache")));
        for (const QString& key : extra.keys())
            env.insert(key, extra.value(key));
        return RunCli(args, env);
    }
    QByteArray Flash(qint64 address, qint64 length) const
    {
        return ReadFlashImage(dir.Path(QStringLiteral("flash.img")), address, length);
    }
    TempDir dir;
};
