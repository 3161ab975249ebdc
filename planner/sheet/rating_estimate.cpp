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
    common::Recorder<Box, Figure, Caption> run(kEstimate);
    run.At(Caption::RatingTitle);
    RatingRun result = std::move(run).Run([&] {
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
        std::string text = FormatInteger(sheet.values.RifValue);
        sheet.Shown(Figure::RatingEstimate) = text;
        run.Wrote(Figure::RatingEstimate, std::move(text));
    });
    for (const Figure figure : result.unreached) sheet.Shown(figure).clear();
    return result;
}

}  // namespace planner
