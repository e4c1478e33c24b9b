#pragma once
#include "tests/cli/cli_runner.h"
#include "tests/common/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

// lumiq-cli run on the simulated module: a fresh flash image and data folder
// per test, and a reader for what reached the flash.
class CliOnSimulator : public ::testing::Test {
protected:
    CliRun RunOnSimulator(const QStringList& args, const QProcessEnvironment& extra = {})
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(LUMIQ_SIM_USB_PATH));
        env.insert(QStringLiteral("LUMIQ_SIM_FLASH"), dir.Path(QStringLiteral("flash.img")));
        env.insert(QStringLiteral("LUMIQ_SIM_DEVICES"), QStringLiteral("1514:5534"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.Path(QStringLiteral("share")));
        for (const QString& key : extra.keys())
            env.insert(key, extra.value(key));
        return RunCli(args, env);
    }
    QByteArray Flash(qint64 address, qint64 length) const
    {
        QFile f(dir.Path(QStringLiteral("flash.img")));
        if (!f.open(QIODevice::ReadOnly) || !f.seek(address))
            return {};
        return f.read(length);
    }
    TempDir dir;
};
