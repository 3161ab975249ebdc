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

// The headroom in units of 10^-decimals stays below this, so that the
// ceiling so scaled, the loans and their difference all fit in 64 bits.
constexpr std::int64_t kScaledBelow = 1'000'000'000'000'000'000;
constexpr int kMostDecimals = 15;

constexpr std::int64_t TenTo(int n) {
    std::int64_t power = 1;
    for (int i = 0; i < n; ++i) power *= 10;
    return power;
}

// Digits alone, at least one, as a whole number below kScaledBelow.
std::optional<std::int64_t> Digits(std::string_view digits) {
    if (digits.empty() || digits.size() > 18 || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The headroom of a whole ceiling and loans written in fixed notation
// ("-123,45", "7600"), each as the report writes it, worked out in whole
// units of the loans' last decimal; nothing where the ceiling is not
// whole, the loans are written otherwise, or the difference would not be
// written in fixed notation. It writes what the exact decimal difference
// writes (WriteDecimal): digits, the separator and the fraction without
// its trailing zeros. Every evaluation of a sweep makes one, and the
// decimal way costs a tenth of a report.
std::optional<std::string> FixedHeadroom(double ceiling, std::string_view loans, std::string_view separator) {
    if (!(std::abs(ceiling) < static_cast<double>(kWholeBelow)) || ceiling != std::floor(ceiling)) return std::nullopt;
    const bool negative = !loans.empty() && loans.front() == '-';
    if (negative) loans.remove_prefix(1);
    std::string_view integer = loans, fraction;
    if (const std::size_t at = separator.empty() ? std::string_view::npos : loans.find(separator);
        at != std::string_view::npos) {
        integer = loans.substr(0, at);
        fraction = loans.substr(at + separator.size());
        if (fraction.empty() || fraction.size() > static_cast<std::size_t>(kMostDecimals)) return std::nullopt;
    }
    const int decimals = static_cast<int>(fraction.size());
    const std::optional<std::int64_t> whole = Digits(integer);
    const std::optional<std::int64_t> part = fraction.empty() ? std::optional<std::int64_t>(0) : Digits(fraction);
    const std::int64_t scale = TenTo(decimals);
    if (!whole || !part || *whole >= kScaledBelow / scale) return std::nullopt;
    const auto limit = static_cast<std::int64_t>(ceiling);
    if (limit <= -kScaledBelow / scale || limit >= kScaledBelow / scale) return std::nullopt;
    const std::int64_t taken = *whole * scale + *part;
    const std::int64_t headroom = limit * scale - (negative ? -taken : taken);
    if (headroom == 0) return std::string("0");
    const std::uint64_t magnitude =
        headroom < 0 ? 0u - static_cast<std::uint64_t>(headroom) : static_cast<std::uint64_t>(headroom);
    const std::uint64_t units = magnitude / static_cast<std::uint64_t>(scale);
    std::uint64_t rest = magnitude % static_cast<std::uint64_t>(scale);
    // Fixed notation from a first digit of 10^-4 to below 10^15, as WriteDecimal.
    if (units >= static_cast<std::uint64_t>(kWholeBelow)) return std::nullopt;
    if (units == 0 && rest * 10'000 < static_cast<std::uint64_t>(scale)) return std::nullopt;
    std::array<char, 48> buffer{};
    char* at = buffer.data();
    if (headroom < 0) *at++ = '-';
    at = std::to_chars(at, buffer.data() + buffer.size(), units).ptr;
    std::string text(buffer.data(), at);
    if (rest != 0) {
        int kept = decimals;
        while (rest % 10 == 0) {
            rest /= 10;
            --kept;
        }
        std::array<char, 24> digits{};
        char* last = std::to_chars(digits.data(), digits.data() + digits.size(), rest).ptr;
        text += separator;
        text.append(static_cast<std::size_t>(kept - (last - digits.data())), '0');
        text.append(digits.data(), last);
    }
    return text;
}

}  // namespace

std::string LoanHeadroomText(std::optional<double> ceiling, std::string_view loans, std::string_view separator) {
    if (ceiling) {
        if (std::optional<std::string> fixed = FixedHeadroom(*ceiling, loans, separator)) return std::move(*fixed);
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
    // The report echoes boxes as it writes numbers (FormatDouble with the
    // sheet's separator, which stays this one): the echo of each box it
    // read without a fault, written once for every evaluation.
    for (std::size_t slot = 1; slot < kBoxSlots; ++slot) {
        const numeric::CheckedTraced<double>* read = reads_.Find(slot, base[slot]);
        if (read != nullptr && !read->fault) reads_.SetEcho(slot, numeric::FormatDouble(read->value.value, separator));
    }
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
