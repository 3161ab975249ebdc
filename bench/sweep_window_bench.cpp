// A sweep of 10,000 values shown by the variants window, headless: from
// "Рассчитать ряд" to the table and the chart painted (the rows computed
// off the window's thread on every thread of the processor, the table
// model filled, the chart's series built, both drawn); and the showing
// alone, the rows already computed: the table model filled and the chart's
// series built from them, then both drawn.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <ctime>
#include <memory>

#include "bench/bench_support.h"
#include "planner/trial/sweep.h"
#include "planner/window/main_window.h"
#include "planner/window/sweep_chart.h"
#include "planner/window/sweep_model.h"
#include "planner/window/sweep_panel.h"
#include "planner/window/variants_window.h"

namespace {

// Draws the parts of the window that show the sweep, now.
void Paint(planner::SweepPanel& panel) {
    panel.table()->viewport()->repaint();
    qobject_cast<QAbstractScrollArea*>(panel.chart()->widget())->viewport()->repaint();
}

// The processor time of the whole process so far, every thread's: the
// sweep's rows are computed on threads of their own.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_SweepToScreen10000(benchmark::State& state) {
    planner::MainWindow planner;
    planner.show();
    planner.document().SetTrials({{{"план", bench::LoanCeilingPlan()}}, std::nullopt});
    planner.ShowVariants();
    auto* window = qobject_cast<planner::VariantsWindow*>(planner.variantsWindow());
    window->findChild<QTabWidget*>(QStringLiteral("Tabs"))->setCurrentIndex(1);
    planner::SweepPanel& panel = *window->sweep();
    panel.findChild<QLineEdit*>(QStringLiteral("SweepFirst"))->setText(QStringLiteral("0"));
    panel.findChild<QLineEdit*>(QStringLiteral("SweepLast"))->setText(QStringLiteral("999.9"));
    panel.findChild<QLineEdit*>(QStringLiteral("SweepStep"))->setText(QStringLiteral("0.1"));
    panel.findChild<QComboBox*>(QStringLiteral("ConditionKind"))->setCurrentIndex(3);
    QPushButton* run = panel.findChild<QPushButton*>(QStringLiteral("RunSweep"));
    QApplication::processEvents();
    double processor = 0;
    for ([[maybe_unused]] auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double start = ProcessSeconds();
        bool shown = false;
        const QMetaObject::Connection connection =
            QObject::connect(&panel, &planner::SweepPanel::shown, [&shown] { shown = true; });
        run->click();
        while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        Paint(panel);
        processor += ProcessSeconds() - start;
        QObject::disconnect(connection);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (panel.model()->rowCount() != 10'000) state.SkipWithError("not 10,000 rows");
    }
    // Milliseconds of processor time from Return to the table and the chart
    // drawn, every thread's, by iteration.
    state.counters["cpu_ms"] = benchmark::Counter(processor * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SweepToScreen10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShowSweep10000(benchmark::State& state) {
    const planner::SweepPlanning planning =
        planner::PlanSweep({planner::Box::Production, 0, 999.9, planner::SweepSpacing::Step, 0.1});
    const auto sweep =
        std::make_shared<const planner::Sweep>(planner::RunSweep(planning.plan, bench::LoanCeilingPlan(), "."));
    const std::vector<planner::Interval> holds =
        planner::WhereHolds(sweep->rows, {planner::ConditionKind::WithinLoanLimit});
    planner::MainWindow planner;
    planner.ShowVariants();
    planner::SweepPanel& panel = *qobject_cast<planner::VariantsWindow*>(planner.variantsWindow())->sweep();
    panel.window()->findChild<QTabWidget*>(QStringLiteral("Tabs"))->setCurrentIndex(1);
    QApplication::processEvents();
    for ([[maybe_unused]] auto _ : state) {
        panel.model()->SetSweep(sweep, holds);
        panel.chart()->Show(planner::Figure::NetProfit, 800.0);
        Paint(panel);
    }
}
BENCHMARK(BM_ShowSweep10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
