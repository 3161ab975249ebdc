// The engine of the sweeps and the variants, without a window: one report
// on a sheet, the floor the others are measured against; a sweep of 10,000
// values of production, each row a whole report and estimate, with the
// intervals of a condition and the best value within it; a table of two
// boxes of 250,000 cells on one thread, on two and on every one; a
// projection of 50 periods; one variant's evaluation; one exact difference
// of two figures.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <initializer_list>

#include "bench/bench_support.h"
#include "planner/season/projection.h"
#include "planner/trial/condition.h"
#include "planner/trial/decimal.h"
#include "planner/trial/evaluation.h"
#include "planner/trial/grid.h"
#include "planner/trial/sweep.h"

namespace {

using planner::Box;

// The plan at a production of 800: every line reached, nothing faults.
planner::BoxTexts PlanAt800() {
    planner::BoxTexts boxes = bench::LoanCeilingPlan();
    boxes[planner::Number(Box::Production)] = "800";
    return boxes;
}

// A bench over threads: each count an argument named "threads" (0: as
// many as the processor runs at once), timed in milliseconds of the wall
// clock, the processor time every thread's.
void OnThreads(benchmark::internal::Benchmark* bench, std::initializer_list<int> threads) {
    bench->ArgName("threads");
    for (const int count : threads) bench->Arg(count);
    bench->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
}

// The floor: the period report alone on a sheet, as a window's click runs it.
void BM_ReportOnASheet(benchmark::State& state) {
    planner::Sheet sheet;
    sheet.boxes = PlanAt800();
    sheet.separator = ",";
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(planner::RunPeriodReport(sheet));
}
BENCHMARK(BM_ReportOnASheet)->Unit(benchmark::kMicrosecond);

// Production from 0 to 999.9 in steps of 0.1: 10,000 rows, on one thread
// and on as many as the processor runs at once (the argument, 0).
void BM_Sweep10000(benchmark::State& state) {
    const planner::BoxTexts base = bench::LoanCeilingPlan();
    const planner::Condition withinLimit{planner::ConditionKind::WithinLoanLimit};
    const auto threads = static_cast<unsigned>(state.range(0));
    for ([[maybe_unused]] auto _ : state) {
        const planner::SweepPlanning planning =
            planner::PlanSweep({Box::Production, 0, 999.9, planner::SweepSpacing::Step, 0.1});
        const planner::Sweep sweep = planner::RunSweep(planning.plan, base, ",", threads);
        benchmark::DoNotOptimize(planner::WhereHolds(sweep.rows, withinLimit));
        benchmark::DoNotOptimize(
            planner::FindBest(sweep.rows, withinLimit, planner::Figure::NetProfit, planner::Extreme::Largest));
        if (sweep.rows.size() != 10'000) state.SkipWithError("not 10,000 rows");
    }
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_Sweep10000)->Apply([](benchmark::internal::Benchmark* b) { OnThreads(b, {1, 2, 4, 8, 0}); });

// A table of production from 0 to 998 in steps of 2 by the price from 1 to
// 500, keeping the net profit: 250,000 cells, on one thread, on two and on
// as many as the processor runs at once (the argument, 0). The processor
// time is every thread's.
void BM_Grid250000(benchmark::State& state) {
    const planner::BoxTexts base = bench::LoanCeilingPlan();
    const auto threads = static_cast<unsigned>(state.range(0));
    const std::array kept = {planner::Figure::NetProfit};
    for ([[maybe_unused]] auto _ : state) {
        const planner::GridPlanning planning =
            planner::PlanGrid({{Box::Production, 0, 998, planner::SweepSpacing::Step, 2},
                               {Box::Price, 1, 500, planner::SweepSpacing::Step, 1}});
        const planner::Grid grid = planner::RunGrid(planning.plan, base, ",", kept, nullptr, threads);
        if (grid.rows() * grid.columns() != 250'000 || !grid.complete()) state.SkipWithError("not 250,000 cells");
        benchmark::DoNotOptimize(grid.FigureText(499, 499, 0));
    }
    state.SetItemsProcessed(state.iterations() * 250'000);
}
BENCHMARK(BM_Grid250000)->Apply([](benchmark::internal::Benchmark* b) { OnThreads(b, {1, 2, 0}); });

// 50 periods ahead of the plan at a production of 800, each carried from
// the one before, each with its report and its estimate.
void BM_Project50(benchmark::State& state) {
    const planner::BoxTexts boxes = PlanAt800();
    for ([[maybe_unused]] auto _ : state) {
        const planner::Projection projection = planner::Project(boxes, 50, ",");
        if (projection.periods.size() != 50) state.SkipWithError("not 50 periods");
        benchmark::DoNotOptimize(projection.periods.back().evaluation.rating);
    }
}
BENCHMARK(BM_Project50)->Unit(benchmark::kMicrosecond);

void BM_EvaluateVariant(benchmark::State& state) {
    const planner::BoxTexts boxes = PlanAt800();
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(planner::EvaluateVariant(boxes, ","));
}
BENCHMARK(BM_EvaluateVariant)->Unit(benchmark::kMicrosecond);

void BM_FigureDifference(benchmark::State& state) {
    for ([[maybe_unused]] auto _ : state) {
        benchmark::DoNotOptimize(planner::FigureDifference("14754,3", "-1,5E-05", ","));
        benchmark::DoNotOptimize(planner::FigureDifference("8397", "7553", ","));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_FigureDifference);

}  // namespace
