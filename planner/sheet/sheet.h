// The planner's calculations on a sheet of their own: the period report
// (the Click of "Рассчитать") and the rating estimate (the Click of
// "Рассчитать РИФ") over the box texts as typed, the result captions, the
// form-level values and the decimal separator of the call. A window copies
// its box texts in and shows what a run wrote; so can anything without one.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/sheet/sheet_run.h"
#include "planner/sheet/form_values.h"
#include "planner/sheet/names.h"
#include "planner/sheet/report_lines.h"

namespace planner {

// The sheet's arrays by control number: boxes Text1 to Text27, figures up
// to the highest result label.
inline constexpr std::size_t kBoxSlots = kBoxCount + 1;
inline constexpr std::size_t kFigureSlots = kHighestFigure + 1;

using Recorder = common::Recorder<Box, Figure, Caption, kBoxSlots, kFigureSlots>;

struct Sheet {
    std::array<std::string, kBoxSlots> boxes{};  // by box number; [0] unused
    Recorder::Figures figures{};                 // by result label number
    FormValues values;                           // the form-level values, RifValue included
    std::string separator = ".";                 // of the user's locale, for this run
    // How the runs go (RunSettings): over boxes read ahead for many runs,
    // if any, and recording every write's text or leaving it on the sheet.
    Recorder::Settings run;

    std::string& Text(Box box) { return boxes[common::Slot(box)]; }
    const std::string& Text(Box box) const { return boxes[common::Slot(box)]; }
    std::string& Shown(Figure figure) { return figures[common::Slot(figure)]; }
    const std::string& Shown(Figure figure) const { return figures[common::Slot(figure)]; }
};

// The boxes each calculation reads: the report every box up to the machine
// cost, the rating estimate four boxes of which one is the report's too.
//
// Each list is the whole of what its calculation reads, and every path
// relies on it: the window copies only the list's boxes into its sheet
// before a click and greys the figures when one of them changes, while
// `--report` and the trials put every box on a fresh sheet. A step reads a
// box only through its list's ListedBoxes, by a ListedBox, which a box the
// list lacks does not become: such a read does not compile.
inline constexpr Box kLastReportBox = Box::MachineCost;
inline constexpr auto kReportBoxes = [] {
    std::array<Box, static_cast<std::size_t>(Number(kLastReportBox))> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = static_cast<Box>(i + 1);
    return boxes;
}();
inline constexpr std::array kRatingBoxes = {Box::AccumulatedProfit, Box::PeriodZeroProfit, Box::ExpectedNetProfit,
                                            Box::PeriodNumber};

static_assert(common::WithinSlots(kReportBoxes, kBoxSlots) && common::WithinSlots(kRatingBoxes, kBoxSlots),
              "a box the calculations read has no place on the sheet");
static_assert(common::WithinSlots(kReportFigures, kFigureSlots) && common::Slot(Figure::RatingEstimate) < kFigureSlots,
              "a figure the calculations write has no place on the sheet");

// Named only where a step reads a box its calculation's list lacks, and
// never defined: not constexpr, it stops the build there, by its name.
void AStepReadsABoxItsCalculationDoesNotList();

// A box of a calculation's list. A step names its boxes as Box::Price; the
// conversion is checked as the program is built.
template <const auto& List>
class ListedBox {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): the steps name their boxes as Box::Price, checked here
    consteval ListedBox(Box box) : box_(box) {
        if (std::find(List.begin(), List.end(), box) == List.end()) AStepReadsABoxItsCalculationDoesNotList();
    }
    constexpr Box box() const { return box_; }

private:
    Box box_;
};
using ReportBox = ListedBox<kReportBoxes>;
using RatingBox = ListedBox<kRatingBoxes>;

// What a calculation sees of a sheet's boxes: the texts of its list's.
template <const auto& List>
class ListedBoxes {
public:
    explicit ListedBoxes(const std::array<std::string, kBoxSlots>& boxes) : boxes_(boxes) {}
    const std::string& Text(ListedBox<List> box) const { return boxes_[common::Slot(box.box())]; }

private:
    const std::array<std::string, kBoxSlots>& boxes_;
};
using ReportBoxes = ListedBoxes<kReportBoxes>;
using RatingBoxes = ListedBoxes<kRatingBoxes>;

using SheetFault = common::Fault<Box, Caption>;
using SheetWrite = common::Write<Figure>;

// What the report's financing steps find besides the figures: whether the
// loans exceed the ceiling (step 41), and the ceiling itself (step 40), the
// level a chart of the loans draws them against.
struct LoanTest {
    bool loanLimitExceeded = false;     // the loan-limit window must open
    std::optional<double> loanCeiling;  // where the report reached step 40 without a fault
};

struct ReportRun : Recorder::Run, LoanTest {};
using RatingRun = Recorder::Run;

// Steps 1 to 50 of the period report. The figures the run did not reach
// are emptied on the sheet, so no figure of an earlier run stands beside
// the new inputs.
ReportRun RunPeriodReport(Sheet& sheet);

// The rating estimate into Figure::RatingEstimate and RifValue; a fault
// empties the estimate and keeps RifValue.
RatingRun RunRatingEstimate(Sheet& sheet);

}  // namespace planner
