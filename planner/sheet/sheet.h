// The planner's calculations on a sheet of their own: the period report
// (the Click of "Рассчитать") and the rating estimate (the Click of
// "Рассчитать РИФ") over the box texts as typed, the result captions, the
// form-level values and the decimal separator of the call. A window copies
// its box texts in and shows what a run wrote; so can anything without one.
#pragma once

#include <array>
#include <string>

#include "common/sheet/sheet_run.h"
#include "planner/sheet/form_values.h"
#include "planner/sheet/names.h"
#include "planner/sheet/report_lines.h"

namespace planner {

struct Sheet {
    std::array<std::string, kBoxCount + 1> boxes{};         // by box number; [0] unused
    std::array<std::string, kHighestFigure + 1> figures{};  // by result label number
    FormValues values;                                      // the form-level values, RifValue included
    std::string separator = ".";                            // of the user's locale, for this run

    std::string& Text(Box box) { return boxes[static_cast<std::size_t>(Number(box))]; }
    const std::string& Text(Box box) const { return boxes[static_cast<std::size_t>(Number(box))]; }
    std::string& Shown(Figure figure) { return figures[static_cast<std::size_t>(Number(figure))]; }
    const std::string& Shown(Figure figure) const { return figures[static_cast<std::size_t>(Number(figure))]; }
};

// The boxes each calculation reads.
inline constexpr auto kReportBoxes = [] {
    std::array<Box, 24> boxes{};
    for (int n = 1; n <= 24; ++n) boxes[static_cast<std::size_t>(n - 1)] = static_cast<Box>(n);
    return boxes;
}();
inline constexpr std::array kRatingBoxes = {Box::AccumulatedProfit, Box::PeriodZeroProfit, Box::ExpectedNetProfit,
                                            Box::PeriodNumber};

using SheetFault = common::Fault<Box, Caption>;
using SheetWrite = common::Write<Figure>;

struct ReportRun : common::Outcome<Box, Figure, Caption> {
    bool loanLimitExceeded = false;  // the loan-limit window must open
};
using RatingRun = common::Outcome<Box, Figure, Caption>;

// Steps 1 to 50 of the period report. The captions the run did not reach
// are emptied on the sheet too, so no figure of an earlier run stands
// beside the new inputs.
ReportRun RunPeriodReport(Sheet& sheet);

// The rating estimate into Figure::RatingEstimate and RifValue; a fault
// empties the estimate and keeps RifValue.
RatingRun RunRatingEstimate(Sheet& sheet);

}  // namespace planner
