// The start of the benches that drive the windows: a headless application
// (unless a platform is asked for), set up as the programs set theirs up,
// then the benchmarks the command line names.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "common/window/program.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    common::SetUpProgram(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
