// The rating estimate: the accumulated profit this period will end with,
// against that of period zero, spread over the periods played.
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
    return Recorder::RunSteps(kEstimate, sheet.figures, [&boxes, &values](Recorder& run) {
        run.At(Caption::RatingTitle);
        const auto read = [&](RatingBox box) { return run.Read(box.box(), boxes.Text(box)); };
        const Traced<double> accumulated = read(Box::AccumulatedProfit);
        const Traced<double> periodZero = read(Box::PeriodZeroProfit);
        const Traced<double> period = read(Box::PeriodNumber);
        const Traced<double> expectedNetProfit = read(Box::ExpectedNetProfit);
        const Traced<double> r =
            Complete((Expr(expectedNetProfit) + accumulated) / periodZero / (Expr(period) + 1) * 50 + 40);
        const Traced<std::int32_t> rif = ToInt32(r);
        values.RifValue = rif.value;
        run.Show(Figure::RatingEstimate, FormatInteger(rif.value), rif.from);
    });
}

}  // namespace planner
