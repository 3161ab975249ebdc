// The rating estimate: the accumulated profit this period will end with,
// against that of period zero, spread over the periods played.
#include <optional>

#include "numeric/number_text.h"
#include "planner/sheet/sheet.h"

using namespace numeric;

namespace planner {

namespace {

constexpr Figure kEstimate[] = {Figure::RatingEstimate};

}  // namespace

RatingRun RunRatingEstimate(Sheet& sheet) {
    // The steps see of the sheet the boxes of kRatingBoxes and the values.
    const RatingBoxes boxes(sheet.boxes);
    FormValues& values = sheet.values;
    // Every fault here is found as a value and noted, none raised: a sweep
    // whose rating boxes are empty meets one in each of its rows.
    return Recorder::RunSteps(kEstimate, sheet.figures, sheet.run, [&boxes, &values](Recorder& run) {
        run.At(Caption::RatingTitle);
        const auto read = [&](RatingBox box) { return run.Passed(run.CheckedRead(box.box(), boxes.Text(box))); };
        const std::optional<Traced<double>> accumulated = read(Box::AccumulatedProfit);
        if (!accumulated) return;
        const std::optional<Traced<double>> periodZero = read(Box::PeriodZeroProfit);
        if (!periodZero) return;
        const std::optional<Traced<double>> period = read(Box::PeriodNumber);
        if (!period) return;
        const std::optional<Traced<double>> expectedNetProfit = read(Box::ExpectedNetProfit);
        if (!expectedNetProfit) return;
        const std::optional<Traced<double>> r = run.Passed(
            CheckedComplete((Expr(*expectedNetProfit) + *accumulated) / *periodZero / (Expr(*period) + 1) * 50 + 40));
        if (!r) return;
        const std::optional<Traced<std::int32_t>> rif = run.Passed(CheckedToInt32(*r));
        if (!rif) return;
        values.RifValue = rif->value;
        run.Show(Figure::RatingEstimate, FormatInteger(rif->value), rif->from);
    });
}

}  // namespace planner
