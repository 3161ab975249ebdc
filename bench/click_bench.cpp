// One click of each calculating button through the real windows, headless:
// reading the boxes, computing and writing every caption.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "calculator/calculator_window.h"
#include "common/program.h"

namespace {

void SetBoxes(QWidget* window, std::initializer_list<std::pair<const char*, const char*>> boxes) {
    for (const auto& [name, text] : boxes) window->findChild<QLineEdit*>(name)->setText(QString::fromUtf8(text));
}

void BM_CalculatorClick(benchmark::State& state) {
    CalculatorWindow window;
    window.show();
    SetBoxes(&window, {{"Text1", "5"}, {"Text2", "1200"}, {"Text3", "1000"}});
    QPushButton* cal = window.findChild<QPushButton*>("Cal");
    for (auto _ : state) cal->click();
}
BENCHMARK(BM_CalculatorClick);

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::SetUpProgram(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
