#pragma once
// The main of a benchmark that measures or draws text: real fonts need a Qt
// platform, not a screen.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <functional>

inline int RunGuiBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit(); // fixtures that need the application go before it
    return 0;
}
