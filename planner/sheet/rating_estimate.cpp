// The rating estimate: the accumulated profit this period will end with,
// against that of period zero, spread over the periods played.
#include "numeric/number_text.h"
#include "planner/sheet/sheet.h"

using namespace numeric;

namespace planner {

namespace {

constexpr Line kEstimate[] = {Line::RatingEstimate};

}  // namespace

RatingRun RunRatingEstimate(Sheet& sheet) {
    sheet::Recorder<Box, Line, Row> run(kEstimate);
    run.At(Row::RatingTitle);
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
        sheet.Caption(Line::RatingEstimate) = text;
        run.Wrote(Line::RatingEstimate, std::move(text));
    });
    for (const Line line : result.unreached) sheet.Caption(line).clear();
    return result;
}

}  // namespace planner
