// The engine of the sweeps and the variants, without a window: a sweep of
// 10,000 values of production, each row a whole report and estimate, with
// the intervals of a condition and the best value within it; one variant's
// evaluation; one exact difference of two figures.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "planner/trial/condition.h"
#include "planner/trial/decimal.h"
#include "planner/trial/evaluation.h"
#include "planner/trial/sweep.h"

namespace {

using planner::Box;

// A plan whose loans cross the ceiling several times as production grows.
planner::BoxTexts Plan() {
    constexpr const char* kTexts[] = {"6",     "1000",  "50",   "",    "3000", "3000", "2000",  "650",   "11",
                                      "10000", "19",    "5000", "20",  "100",  "2000", "14300", "20000", "5000",
                                      "7000",  "30000", "4",    "100", "150",  "10",   "1000",  "500",   "3"};
    planner::BoxTexts boxes{};
    for (std::size_t n = 1; n < boxes.size(); ++n) boxes[n] = kTexts[n - 1];
    return boxes;
}

// Production from 0 to 999.9 in steps of 0.1: 10,000 rows, on one thread
// and on as many as the processor runs at once (the argument, 0).
void BM_Sweep10000(benchmark::State& state) {
    const planner::BoxTexts base = Plan();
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
BENCHMARK(BM_Sweep10000)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EvaluateVariant(benchmark::State& state) {
    planner::BoxTexts boxes = Plan();
    boxes[planner::Number(Box::Production)] = "800";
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
