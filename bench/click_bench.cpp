// One click of each calculating button through the real windows, headless:
// reading the boxes, computing and writing every caption; and, beside the
// report's click, the report alone on a sheet, without a window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "bench/bench_support.h"
#include "calculator/window/main_window.h"
#include "planner/window/main_window.h"

namespace {

void SetBoxes(QWidget* window, std::initializer_list<std::pair<const char*, const char*>> boxes) {
    for (const auto& [name, text] : boxes) window->findChild<QLineEdit*>(name)->setText(QString::fromUtf8(text));
}

void BM_CalculatorClick(benchmark::State& state) {
    calculator::MainWindow window;
    window.show();
    SetBoxes(&window, {{"Text1", "5"}, {"Text2", "1200"}, {"Text3", "1000"}});
    QPushButton* cal = window.findChild<QPushButton*>("Cal");
    for ([[maybe_unused]] auto _ : state) cal->click();
}
BENCHMARK(BM_CalculatorClick);

// Types the worked example, every line of the report reached and no fault.
void FillPlan(planner::MainWindow& window) {
    const planner::BoxTexts plan = bench::WorkedExample();
    for (int n = 1; n <= planner::kBoxCount; ++n) {
        window.controls().text[n]->setText(QString::fromStdString(plan[static_cast<std::size_t>(n)]));
    }
}

void BM_SheetReport(benchmark::State& state) {
    planner::Sheet sheet;
    sheet.boxes = bench::WorkedExample();
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(planner::RunPeriodReport(sheet));
}
BENCHMARK(BM_SheetReport)->Unit(benchmark::kMicrosecond);

// Clicks one of the planner's buttons over and over on that plan.
void ClickPlanner(benchmark::State& state, const char* button) {
    planner::MainWindow window;
    window.show();
    FillPlan(window);
    QPushButton* b = window.findChild<QPushButton*>(button);
    for ([[maybe_unused]] auto _ : state) b->click();
}

void BM_ReportClick(benchmark::State& state) { ClickPlanner(state, "Command2"); }
BENCHMARK(BM_ReportClick)->Unit(benchmark::kMicrosecond);

void BM_RatingClick(benchmark::State& state) { ClickPlanner(state, "Command4"); }
BENCHMARK(BM_RatingClick);

}  // namespace
