// The season without a window: a period carried into the next (the report
// computed afresh from the boxes, then the carry's table) and a projection
// of 50 periods, each beside the reports it computes, so that what the
// carry and the projection cost beyond their reports reads as the
// difference: the carry from a report already made, and the 50 reports of
// the projection's periods alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "planner/season/carry.h"
#include "planner/season/projection.h"

namespace {

using planner::Box;

// The figures the game reported for the period, some with a comma.
planner::FigureTexts Facts() {
    planner::FigureTexts facts{};
    facts[planner::Number(planner::Figure::Cash)] = "29000,5";
    facts[planner::Number(planner::Figure::Loans)] = "7600";
    return facts;
}

void BM_CarryPeriod(benchmark::State& state) {
    const planner::BoxTexts boxes = bench::WorkedExample();
    const planner::FigureTexts facts = Facts();
    for ([[maybe_unused]] auto _ : state) {
        const planner::Carry carry = planner::CarryPeriod(boxes, facts, ",");
        benchmark::DoNotOptimize(planner::ClosedPeriodOf(boxes, carry, facts));
        if (!carry.Carried()) state.SkipWithError("the example carries nothing");
    }
}
BENCHMARK(BM_CarryPeriod)->Unit(benchmark::kMicrosecond);

// The report the carry computes, alone.
void BM_CarryReportAlone(benchmark::State& state) {
    const planner::BoxTexts boxes = bench::WorkedExample();
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(planner::EvaluateVariant(boxes, ","));
}
BENCHMARK(BM_CarryReportAlone)->Unit(benchmark::kMicrosecond);

// The carry and the closed period from a report already made (its copy
// included): what a carry costs beyond its report.
void BM_CarryBeyondTheReport(benchmark::State& state) {
    const planner::BoxTexts boxes = bench::WorkedExample();
    const planner::FigureTexts facts = Facts();
    const planner::Evaluation report = planner::EvaluateVariant(boxes, ",");
    for ([[maybe_unused]] auto _ : state) {
        const planner::Carry carry = planner::CarryFrom(boxes, report, facts, ",");
        benchmark::DoNotOptimize(planner::ClosedPeriodOf(boxes, carry, facts));
    }
}
BENCHMARK(BM_CarryBeyondTheReport)->Unit(benchmark::kMicrosecond);

void BM_Project50(benchmark::State& state) {
    const planner::BoxTexts boxes = bench::WorkedExample();
    for ([[maybe_unused]] auto _ : state) {
        const planner::Projection projection = planner::Project(boxes, 50, ",");
        if (projection.periods.size() != 50) state.SkipWithError("not 50 periods");
        benchmark::DoNotOptimize(projection);
    }
}
BENCHMARK(BM_Project50)->Unit(benchmark::kMicrosecond);

// The 50 reports and estimates of the projection's periods, alone.
void BM_Project50ReportsAlone(benchmark::State& state) {
    std::vector<planner::BoxTexts> periods;
    for (const planner::ProjectedPeriod& period : planner::Project(bench::WorkedExample(), 50, ",").periods) {
        periods.push_back(period.boxes);
    }
    for ([[maybe_unused]] auto _ : state) {
        for (const planner::BoxTexts& boxes : periods) {
            benchmark::DoNotOptimize(planner::EvaluateVariant(boxes, ",", planner::EstimateOf::ReportedProfit));
        }
    }
}
BENCHMARK(BM_Project50ReportsAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
