// SPDX-License-Identifier: MIT
#pragma once
// Tests with a settings file of their own, opened as the program opens the
// user's: never the user's settings.
#include "tests/common/temp_dir.h"

#include <QSettings>
#include <gtest/gtest.h>
#include <memory>

class SettingsFixture : public ::testing::Test {
protected:
    std::unique_ptr<QSettings> Store() const
    {
        return std::make_unique<QSettings>(dir.Path(QStringLiteral("lumiq.conf")), QSettings::IniFormat);
    }
    TempDir dir;
};
