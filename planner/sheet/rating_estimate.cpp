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
    return Recorder::RunSteps(kEstimate, sheet.figures, [&](Recorder& run) {
        run.At(Caption::RatingTitle);
        const auto read = [&](Box box) {
            run.Read(box);
            return ParseInput(sheet.Text(box));
        };
        const double accumulated = read(Box::AccumulatedProfit);
        const double periodZero = read(Box::PeriodZeroProfit);
        const double period = read(Box::PeriodNumber);
        const double expectedNetProfit = read(Box::ExpectedNetProfit);
        const double r = Complete((Expr(expectedNetProfit) + accumulated) / periodZero / (Expr(period) + 1) * 50 + 40);
        sheet.values.RifValue = ToInt32(r);
        run.Show(Figure::RatingEstimate, FormatInteger(sheet.values.RifValue));
    });
}

}  // namespace planner
