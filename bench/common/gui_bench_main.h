// SPDX-License-Identifier: MIT
#pragma once
// main() of a benchmark program that decodes or paints pictures: those need a
// GUI application, here without a window system.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

enum class BenchPlatform {
    Offscreen,            // always measured offscreen
    OffscreenUnlessChosen // QT_QPA_PLATFORM, when set, is kept
};

inline int RunGuiBenchmarks(int argc, char** argv, BenchPlatform platform = BenchPlatform::Offscreen)
{
    if (platform == BenchPlatform::Offscreen || qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
