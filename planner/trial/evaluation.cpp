#include "planner/trial/evaluation.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>
#include <utility>

#include "numeric/calc_value.h"
#include "numeric/number_text.h"
#include "planner/trial/decimal.h"

namespace planner {

namespace {

const std::string kNoText;

// The step of the report that tests whether the expected sales exceed the
// units stored plus produced (and then shows no storage charge).
constexpr int kShortageStep = 24;

// A box the report has read without a fault, as it read it.
double ReadBox(const ReportBoxes& boxes, ReportBox box, const BoxReads* reads) {
    const std::string& text = boxes.Text(box);
    if (reads != nullptr) {
        if (const numeric::CheckedTraced<double>* read = reads->Find(common::Slot(box.box()), text)) {
            return read->value.value;
        }
    }
    return numeric::ParseInput(text);
}

// The shortage test of that step, on the same reads of the same boxes; the
// report has already read them all without a fault when it reached it.
bool SalesBeyondStock(const BoxTexts& texts, const BoxReads* reads) {
    using numeric::Expr;
    const ReportBoxes boxes(texts);
    const double stored = ReadBox(boxes, Box::StoredUnits, reads);
    const double produced = ReadBox(boxes, Box::Production, reads);
    const double sales = ReadBox(boxes, Box::ExpectedSales, reads);
    return numeric::Complete(Expr(stored) + produced) < sales;
}

}  // namespace

const std::string& Evaluation::Text(Figure figure) const {
    if (figure == Figure::RatingEstimate) return rating;
    if (figure == Figure::LoanHeadroom) return loanHeadroom;
    const std::size_t i = ReportFigureIndex(figure);
    return i < kReportFigureCount ? figures[i] : kNoText;
}

Figure Evaluation::FaultFigure() const {
    if (!fault) return Figure::None;
    for (const ReportLine& row : kReportLines) {
        if (row.caption != fault->line) continue;
        for (const Figure figure : row.figures) {
            if (figure != Figure::None && !Reached(figure)) return figure;
        }
    }
    for (const Figure figure : kReportFigures) {
        if (!Reached(figure)) return figure;
    }
    return Figure::None;
}

bool Evaluation::Reached(Figure figure) const {
    if (figure == Figure::RatingEstimate) return ratingRan && !ratingFault;
    if (figure == Figure::LoanHeadroom) return !loanHeadroom.empty();
    const std::size_t i = ReportFigureIndex(figure);
    return i < kReportFigureCount && reached.test(i);
}

std::string Evaluation::LoanCeilingText() const { return planner::LoanCeilingText(loanCeiling, separator); }

std::string LoanCeilingText(std::optional<double> ceiling, std::string_view separator) {
    return ceiling ? numeric::FormatDouble(*ceiling, separator) : std::string();
}

namespace {

// Whole numbers below 10^15, which the report writes as their digits alone,
// as most ceilings and loans are.
constexpr std::int64_t kWholeBelow = 1'000'000'000'000'000;

// The headroom of a whole ceiling and whole loans, each as the report
// writes it, in whole numbers; nothing where either is not whole or the
// difference would not be written as its digits alone. Every evaluation
// of a sweep makes one, and the decimal way costs a tenth of a report.
std::optional<std::string> WholeHeadroom(double ceiling, std::string_view loans) {
    if (!(std::abs(ceiling) < static_cast<double>(kWholeBelow)) || ceiling != std::floor(ceiling)) return std::nullopt;
    std::int64_t taken = 0;
    const auto [end, ec] = std::from_chars(loans.data(), loans.data() + loans.size(), taken);
    if (ec != std::errc() || end != loans.data() + loans.size() || loans.empty() || loans.front() == '+')
        return std::nullopt;
    if (taken <= -kWholeBelow || taken >= kWholeBelow) return std::nullopt;
    const std::int64_t headroom = static_cast<std::int64_t>(ceiling) - taken;
    if (headroom <= -kWholeBelow || headroom >= kWholeBelow) return std::nullopt;
    std::array<char, 24> buffer{};
    const auto [last, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), headroom);
    return std::string(buffer.data(), last);
}

}  // namespace

std::string LoanHeadroomText(std::optional<double> ceiling, std::string_view loans, std::string_view separator) {
    if (ceiling) {
        if (std::optional<std::string> whole = WholeHeadroom(*ceiling, loans)) return std::move(*whole);
    }
    // The headroom of the figures as shown: the two numbers a player reads
    // give it to the digit.
    const std::optional<Decimal> limit = ReadDecimal(LoanCeilingText(ceiling, separator), separator);
    const std::optional<Decimal> taken = ReadDecimal(loans, separator);
    return limit && taken ? WriteDecimal(Subtract(*limit, *taken), separator) : std::string();
}

std::string AsBoxText(std::string_view figure, std::string_view separator) {
    std::string text(figure);
    if (separator.empty() || separator == ".") return text;
    if (const std::size_t at = text.find(separator); at != std::string::npos) text.replace(at, separator.size(), ".");
    return text;
}

namespace {

// The evaluation on a sheet whose figures are empty and values zero, as a
// fresh sheet's, into an evaluation whose every part it sets; the sheet's
// boxes are left as they were given.
void EvaluateOn(Sheet& sheet, EstimateOf estimate, Evaluation& evaluation) {
    if (evaluation.separator != sheet.separator) evaluation.separator = sheet.separator;
    // The texts stay on the sheet, each figure's last; they are moved out
    // of it, the sheet being done with.
    sheet.run.writesRecorded = false;
    ReportRun report = RunPeriodReport(sheet);
    evaluation.reached.set();
    for (const Figure figure : report.unreached) {
        const std::size_t i = ReportFigureIndex(figure);
        if (i < kReportFigureCount) evaluation.reached.reset(i);
    }
    for (std::size_t i = 0; i < kReportFigureCount; ++i) {
        if (evaluation.reached.test(i)) {
            evaluation.figures[i] = std::move(sheet.Shown(kReportFigures[i]));
        } else {
            evaluation.figures[i].clear();
        }
    }
    evaluation.loanLimitExceeded = report.loanLimitExceeded;
    evaluation.overLimitOnTheWay = 0;
    evaluation.endedAt = 0;
    evaluation.loanCeiling = report.loanCeiling;
    evaluation.loanHeadroom.clear();
    if (evaluation.Reached(Figure::Loans)) {
        evaluation.loanHeadroom =
            LoanHeadroomText(evaluation.loanCeiling, evaluation.Text(Figure::Loans), evaluation.separator);
    }
    evaluation.fault = std::move(report.fault);
    evaluation.salesBeyondStock = false;
    if (!evaluation.fault || evaluation.fault->step > kShortageStep) {
        evaluation.salesBeyondStock = SalesBeyondStock(sheet.boxes, sheet.run.reads);
    }
    evaluation.ratingRan = false;
    evaluation.rating.clear();
    evaluation.ratingFault.reset();
    if (evaluation.fault) return;

    std::string typed;
    if (estimate == EstimateOf::ReportedProfit) {
        typed = std::exchange(sheet.Text(Box::ExpectedNetProfit),
                              AsBoxText(evaluation.Text(Figure::NetProfit), evaluation.separator));
    }
    RatingRun rating = RunRatingEstimate(sheet);
    if (estimate == EstimateOf::ReportedProfit) sheet.Text(Box::ExpectedNetProfit) = std::move(typed);
    evaluation.ratingRan = true;
    evaluation.ratingFault = std::move(rating.fault);
    if (!evaluation.ratingFault) evaluation.rating = sheet.Shown(Figure::RatingEstimate);
}

}  // namespace

Evaluation EvaluateVariant(const BoxTexts& boxes, std::string_view separator, EstimateOf estimate,
                           const BoxReads* reads) {
    Sheet sheet;
    sheet.boxes = boxes;
    sheet.separator = separator;
    sheet.run.reads = reads;
    Evaluation evaluation;
    EvaluateOn(sheet, estimate, evaluation);
    return evaluation;
}

Evaluator::Evaluator(const BoxTexts& base, std::string_view separator, EstimateOf estimate)
    : reads_(base), estimate_(estimate) {
    sheet_.boxes = base;
    sheet_.separator = separator;
    sheet_.run.reads = &reads_;
}

void Evaluator::Set(Box box, std::string_view text) { sheet_.Text(box).assign(text); }

Evaluation Evaluator::Evaluate() {
    Evaluation evaluation;
    Evaluate(evaluation);
    return evaluation;
}

void Evaluator::Evaluate(Evaluation& into) {
    // Fresh for each evaluation: nothing of the last one stays.
    sheet_.values = {};
    for (std::string& figure : sheet_.figures) figure.clear();
    EvaluateOn(sheet_, estimate_, into);
}

}  // namespace planner
