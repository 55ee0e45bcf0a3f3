// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the benchmarks that drive windows: they need an application with the
// program's look, offscreen unless a platform is chosen.

#include <QApplication>

#include <benchmark/benchmark.h>

#include "app/AppLook.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallAppLook(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
