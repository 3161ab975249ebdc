// The periods of a 50-period plan shown by the variants window, headless:
// from the tab «Периоды» chosen after the plan changed to its table and
// chart drawn (the history laid out afresh, the open period's report
// computed, the model filled, the chart's series built, both painted); and
// the same for the tab «Прогноз» of 50 periods.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

#include "bench/bench_support.h"
#include "planner/season/carry.h"
#include "planner/window/main_window.h"
#include "planner/window/periods_model.h"
#include "planner/window/periods_panel.h"
#include "planner/window/variants_window.h"

namespace {

using planner::Box;

// 50 periods carried one after the other, every other one with the game's
// figures typed for its cash and loans; the open period after them.
void FiftyPeriods(planner::PlanDocument& document) {
    planner::BoxTexts boxes = bench::WorkedExample();
    planner::Season season;
    for (int period = 0; period < 50; ++period) {
        planner::FigureTexts facts{};
        if (period % 2 == 0) {
            facts[planner::Number(planner::Figure::Cash)] = "29000,5";
            facts[planner::Number(planner::Figure::Loans)] = "7600";
        }
        const planner::Carry carry = planner::CarryPeriod(boxes, facts, ",");
        season.periods.push_back(planner::ClosedPeriodOf(boxes, carry, facts));
        boxes = carry.next;
    }
    document.SetBoxes(boxes);
    document.SetSeason(season);
}

// Draws the parts of the panel that show the periods, now.
void Paint(planner::PeriodsPanel& panel) {
    panel.table()->viewport()->repaint();
    if (auto* chart = qobject_cast<QAbstractScrollArea*>(panel.chartWidget())) chart->viewport()->repaint();
}

// Chooses the comparison, changes the plan, then opens the panel's tab.
void Open(benchmark::State& state, bool projection) {
    planner::MainWindow planner;
    planner.show();
    FiftyPeriods(planner.document());
    planner.ShowVariants();
    auto* window = qobject_cast<planner::VariantsWindow*>(planner.variantsWindow());
    QTabWidget* tabs = window->tabs();
    planner::PeriodsPanel& panel = projection ? *window->projection() : *window->periods();
    if (projection) {
        tabs->setCurrentWidget(&panel);
        panel.findChild<QSpinBox*>(QStringLiteral("ProjectionCount"))->setValue(50);
    }
    QApplication::processEvents();
    int expected = 0;
    bool typed = false;
    for ([[maybe_unused]] auto _ : state) {
        tabs->setCurrentIndex(0);
        typed = !typed;
        planner.document().SetBox(Box::ExpectedNetProfit, typed ? QStringLiteral("1") : QString());
        tabs->setCurrentWidget(&panel);
        Paint(panel);
        expected = panel.model()->columnCount();
    }
    if (expected < 50) state.SkipWithError("fewer than 50 periods shown");
}

void BM_OpenPeriods50(benchmark::State& state) { Open(state, false); }
BENCHMARK(BM_OpenPeriods50)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenProjection50(benchmark::State& state) { Open(state, true); }
BENCHMARK(BM_OpenProjection50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
