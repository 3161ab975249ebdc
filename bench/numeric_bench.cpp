// The numeric core's hot operations, as the report runs them.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "numeric/calc_value.h"
#include "numeric/number_text.h"

namespace {

// Times the numeric library on small fixed sets of input: reading typed text, reading captions,
// formatting doubles and evaluating one expression. In the first three, an iteration goes through
// the whole set, so its time covers several calls, and the items count turns that into a rate per
// call. DoNotOptimize takes each result, so that the compiler cannot drop the work as unused.
void BM_ParseInput(benchmark::State& state) {
    const std::string texts[] = {"3.8181818181818183", "20000", " 1 000,5 руб.", "&HFFFF", "-1.5E3", ""};
    for ([[maybe_unused]] auto _ : state) {
        for (const std::string& t : texts) benchmark::DoNotOptimize(numeric::ParseInput(t));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(texts)));
}
BENCHMARK(BM_ParseInput);

void BM_ParseCaption(benchmark::State& state) {
    const std::string texts[] = {"0,333333333333333", "-16001", "52178", "-1,25", "1E+15"};
    for ([[maybe_unused]] auto _ : state) {
        for (const std::string& t : texts) benchmark::DoNotOptimize(numeric::ParseCaption(t, ","));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(texts)));
}
BENCHMARK(BM_ParseCaption);

void BM_FormatDouble(benchmark::State& state) {
    const double values[] = {1.0 / 3, 32500, -1.25, 1e15, 2000.5};
    for ([[maybe_unused]] auto _ : state) {
        for (double x : values) benchmark::DoNotOptimize(numeric::FormatDouble(x, ","));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(std::size(values)));
}
BENCHMARK(BM_FormatDouble);

// Three operations and the floating-fault test: the depreciation less the
// investment.
void BM_DoubleExpression(benchmark::State& state) {
    double investment = 3000, plant = 20000;
    for ([[maybe_unused]] auto _ : state) {
        // Makes the compiler treat investment as unknown on every pass; otherwise it could work
        // out 20000 * 5 / 100 - 3000 = -2000 beforehand and leave the loop little to time.
        benchmark::DoNotOptimize(investment);
        benchmark::DoNotOptimize(numeric::Complete(numeric::Expr(plant) * 5 / 100 - investment));
    }
}
BENCHMARK(BM_DoubleExpression);

}  // namespace
