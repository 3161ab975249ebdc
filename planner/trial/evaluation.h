// One set of the planner's 27 box texts computed as `zolvent --report`
// computes a plan: a fresh sheet (the form-level values zero, no figure of
// an earlier run), the period report, then the rating estimate when the
// report did not fault. The variants window, the sweeps of one box and
// `--variants` all compute through EvaluateVariant, so that a column, a row
// and the printed report of the same boxes cannot differ.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "planner/sheet/sheet.h"

namespace planner {

// The texts of Text1 to Text27 by box number, as on a sheet; [0] unused.
using BoxTexts = std::array<std::string, kBoxSlots>;

inline constexpr std::size_t kReportFigureCount = kReportFigures.size();

// Where each figure of the report stands in kReportFigures, by figure
// number; kReportFigureCount for a number that is no figure of the report.
inline constexpr auto kReportFigureIndices = [] {
    std::array<std::size_t, kFigureSlots> indices{};
    indices.fill(kReportFigureCount);
    for (std::size_t i = 0; i < kReportFigureCount; ++i) indices[common::Slot(kReportFigures[i])] = i;
    return indices;
}();

constexpr std::size_t ReportFigureIndex(Figure figure) {
    const std::size_t slot = common::Slot(figure);
    return slot < kFigureSlots ? kReportFigureIndices[slot] : kReportFigureCount;
}

struct Evaluation {
    // The report's figures in the order of kReportFigures, each as the
    // window would show it; a figure the report did not reach is empty.
    std::array<std::string, kReportFigureCount> figures{};
    std::bitset<kReportFigureCount> reached;
    bool loanLimitExceeded = false;  // the loan-limit window would open
    // The loan ceiling the report tested the loans against (main limit plus
    // extra limit plus 10), where it reached that step.
    std::optional<double> loanCeiling;
    // «Запас до предела займа»: the ceiling as the report writes a number
    // (LoanCeilingText) minus the loans the report shows, exact (decimal.h),
    // negative when over; empty where the report reached no loans or no
    // ceiling. Evaluation::Text gives it for Figure::LoanHeadroom.
    std::string loanHeadroom;
    std::optional<SheetFault> fault;  // the fault that stopped the report
    // The estimate runs only after a report without a fault, as --report
    // runs it: the estimate of a report that stopped short would stand
    // beside figures the report did not reach.
    bool ratingRan = false;
    std::string rating;                     // the estimate's text; empty unless it ran without a fault
    std::optional<SheetFault> ratingFault;  // the fault that stopped the estimate
    // Expected sales above the units stored plus produced, as step 24 of
    // the report tests it; false where the report did not reach that test.
    bool salesBeyondStock = false;
    std::string separator;  // the decimal separator the figures are written with
    // Where this is a period further out (PeriodsOut), what happened on the
    // way there, by period, 1 for the open one; 0 for nothing. The first
    // period whose loans exceeded the ceiling; and the period at which the
    // projection ended short (its report faulted, or the carry after it
    // could not count the period on): the evaluation is then that period's,
    // and meets no condition, as a report that faulted meets none.
    std::size_t overLimitOnTheWay = 0;
    std::size_t endedAt = 0;

    // A figure's text: a report figure, the estimate for
    // Figure::RatingEstimate, the headroom for Figure::LoanHeadroom; empty
    // for any other figure.
    const std::string& Text(Figure figure) const;
    // Whether the run wrote the figure: a report figure the report reached,
    // the estimate when it ran without a fault, the headroom where there
    // is one.
    bool Reached(Figure figure) const;
    bool Faulted() const { return fault.has_value() || ratingFault.has_value(); }
    // Whether the report, or the projection on the way to this period,
    // stopped short: no condition holds here.
    bool Stopped() const { return fault.has_value() || endedAt != 0; }
    // The loan ceiling written as the report writes its figures, with the
    // separator; empty where the report did not reach it.
    std::string LoanCeilingText() const;
    // The figure whose cell names the report's fault: the first figure of
    // the line the fault stopped at that the report did not reach, or,
    // where the line is none of the report's, the first of all not reached;
    // Figure::None without a fault of the report.
    Figure FaultFigure() const;
};

// The expected net profit the rating estimate takes: the box as typed, or
// the net profit the report itself computed for the period, as a
// projection of later periods estimates each of them.
enum class EstimateOf { TypedProfit, ReportedProfit };

// The boxes read ahead for many evaluations of boxes that differ in a few
// (InputReads): the rows of a sweep, the cells of a table of two boxes.
using BoxReads = Recorder::Reads;

// The boxes on a fresh sheet with the decimal separator of the figures
// (the user's locale's, "." or "," or another), the period report, and the
// rating estimate unless the report faulted. With reads, each box whose
// text is the one read ahead takes that read: the same evaluation, sooner.
Evaluation EvaluateVariant(const BoxTexts& boxes, std::string_view separator,
                           EstimateOf estimate = EstimateOf::TypedProfit, const BoxReads* reads = nullptr);

// EvaluateVariant of many sets of boxes in turn, on one thread, each the
// base's boxes with a few set apart (a sweep's row, a cell of a table of
// two boxes): the same evaluations, on one sheet made fresh for each (its
// figures emptied, its values zeroed), the base's boxes read once ahead.
class Evaluator {
public:
    Evaluator(const BoxTexts& base, std::string_view separator, EstimateOf estimate = EstimateOf::TypedProfit);
    Evaluator(const Evaluator&) = delete;
    Evaluator& operator=(const Evaluator&) = delete;

    // The box's text from now on, in place of what it held.
    void Set(Box box, std::string_view text);
    // EvaluateVariant of the boxes as they are set; or into an evaluation
    // made before, all of which it replaces, its texts' room reused.
    Evaluation Evaluate();
    void Evaluate(Evaluation& into);

private:
    BoxReads reads_;
    Sheet sheet_;
    EstimateOf estimate_;
};

// The loan ceiling written as the report writes its figures (main limit
// plus extra limit plus 10, as the report tested the loans against it),
// and the ceiling minus the loans figure as shown, exact, negative when
// over; each empty where there is no ceiling or the loans are no number.
// The main window's tooltip on the loans and the trials' headroom say the
// same through these.
std::string LoanCeilingText(std::optional<double> ceiling, std::string_view separator);
std::string LoanHeadroomText(std::optional<double> ceiling, std::string_view loans, std::string_view separator);

// A figure as a box holds it: the text the report shows with "." for the
// separator, since the boxes read "." alone in every locale; it reads back
// through the boxes' rule as exactly the number the figure shows.
std::string AsBoxText(std::string_view figure, std::string_view separator);

}  // namespace planner
