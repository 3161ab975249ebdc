/*
 * Carries a finished period's boxes into the next one. The boxes are evaluated, then each carry
 * rule fills a box from a figure, empties it or counts the period number up, with a readable
 * actual figure taking precedence over the computed one. ClosedPeriodOf keeps a snapshot of the
 * period, from which CarryAgain can repeat the carry after the actual figures change.
 * OpeningDifference checks the balance of a set of boxes on its own.
 */
#include "planner/season/carry.h"

#include <array>
#include <charconv>
#include <utility>

#include "numeric/number_text.h"
#include "planner/trial/decimal.h"
#include "planner/trial/typed_number.h"

namespace planner {

namespace {

// The shortest text the boxes' rule reads back as exactly the number.
std::string NumberText(double value) {
    std::array<char, 32> buffer{};
    // Adding 0.0 turns negative zero into plain zero, so the text is "0" and not "-0". The
    // shortest form of a double needs at most 24 characters, so the buffer cannot run out.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value + 0.0);
    return std::string(buffer.data(), end);
}

// The box that the rule fills, for the table.
std::string CarriedText(const CarryRule& rule, const Evaluation& evaluation, const FigureTexts& actual,
                        std::string_view separator, bool& fromActual) {
    fromActual = false;
    if (rule.kind != CarryRule::Kind::Figure) return {};
    const std::string& typed = actual[common::Slot(rule.figure)];
    // A blank or unreadable actual figure falls through to the computed one. A readable one is
    // rewritten with a decimal point, so 12.50 is carried as "12.5".
    if (const std::optional<double> number = typed.empty() ? std::nullopt : ReadActual(typed, separator)) {
        fromActual = true;
        return NumberText(*number);
    }
    return AsBoxText(evaluation.Text(rule.figure), separator);
}

Decimal Negated(Decimal number) {
    // A number without digits keeps its sign, so zero does not turn into minus zero.
    if (!number.digits.empty()) number.negative = !number.negative;
    return number;
}

}  // namespace

std::optional<double> ReadActual(std::string_view typed, std::string_view separator) {
    // The caller's separator is tried first and wins; the comma counts only when that reading
    // fails.
    if (std::optional<double> number = ReadTypedNumber(typed, separator)) return number;
    // Typed in a locale of the other common separator.
    return ReadTypedNumber(typed, ",");
}

Carry CarryPeriod(const BoxTexts& boxes, const FigureTexts& actual, std::string_view separator) {
    return CarryFrom(boxes, EvaluateVariant(boxes, separator), actual, separator);
}

// The evaluation must belong to these same boxes, which is not checked here. On a fault the result
// still holds the evaluation, but next is left unfilled.
Carry CarryFrom(const BoxTexts& boxes, Evaluation evaluation, const FigureTexts& actual, std::string_view separator) {
    Carry carry;
    carry.evaluation = std::move(evaluation);
    if (carry.evaluation.fault) return carry;
    double period = 0.0;
    try {
        // Parsed before any box is filled, so an unreadable period number leaves no half-carried
        // result.
        period = numeric::ParseInput(boxes[common::Slot(Box::PeriodNumber)]);
    } catch (const numeric::CalcError& error) {
        carry.numberFault = error.kind();
        return carry;
    }
    // Starting from a copy lets boxes without a rule keep their text.
    carry.next = boxes;
    for (const CarryRule& rule : kCarryRules) {
        // The old text comes from boxes, not from carry.next, so it does not depend on the order
        // of the rules. The new text starts empty, which is all that an Emptied rule needs.
        CarriedBox row{rule, boxes[common::Slot(rule.box)], {}, false};
        switch (rule.kind) {
            case CarryRule::Kind::Figure:
                row.after = CarriedText(rule, carry.evaluation, actual, separator, row.fromActual);
                break;
            case CarryRule::Kind::Emptied: break;
            case CarryRule::Kind::NextNumber: row.after = NumberText(period + 1.0); break;
        }
        carry.next[common::Slot(rule.box)] = row.after;
        carry.fromActual.set(common::Slot(rule.box), row.fromActual);
        carry.carried.push_back(std::move(row));
    }
    return carry;
}

ClosedPeriod ClosedPeriodOf(const BoxTexts& boxes, const Carry& carry, const FigureTexts& actual) {
    ClosedPeriod closed;
    closed.boxes = boxes;
    const Evaluation& evaluation = carry.evaluation;
    // The report holds the computed figures even where an actual one was carried; the actual ones
    // are stored separately below.
    for (const Figure figure : kReportFigures) {
        closed.report[common::Slot(figure)] = AsBoxText(evaluation.Text(figure), evaluation.separator);
    }
    closed.report[common::Slot(Figure::RatingEstimate)] = evaluation.rating;
    closed.loanLimitExceeded = evaluation.loanLimitExceeded;
    closed.actual = actual;
    closed.fromActual = carry.fromActual;
    return closed;
}

std::optional<std::string> OpeningDifference(const BoxTexts& boxes, std::string_view separator) {
    // Each box as the report reads it, as the exact decimal of that double.
    const auto read = [&boxes](Box box) -> std::optional<Decimal> {
        try {
            // NumberText writes a decimal point whatever the separator, hence the fixed "." here.
            return ReadDecimal(NumberText(numeric::ParseInput(boxes[common::Slot(box)])), ".");
        } catch (const numeric::CalcError&) {
            return std::nullopt;
        }
    };
    Decimal difference;
    for (const Box box : {Box::StoredValue, Box::Cash, Box::CapitalInvestment}) {
        const std::optional<Decimal> value = read(box);
        if (!value) return std::nullopt;
        // Subtracting the negated value adds it. Working in decimals keeps 0.1 + 0.2 - 0.3 at
        // exactly zero, where doubles would leave a tiny remainder.
        difference = Subtract(difference, Negated(*value));
    }
    for (const Box box : {Box::Loans, Box::AccumulatedProfit, Box::Capital}) {
        const std::optional<Decimal> value = read(box);
        if (!value) return std::nullopt;
        difference = Subtract(difference, *value);
    }
    return WriteDecimal(difference, separator);
}

std::optional<Recarry> CarryAgain(const ClosedPeriod& closed, const FigureTexts& before, const BoxTexts& open,
                                  std::string_view separator) {
    // Both carries start from the same closed boxes and differ only in the actual figures, so any
    // difference between them comes from those figures.
    const Carry earlier = CarryPeriod(closed.boxes, before, separator);
    const Carry now = CarryPeriod(closed.boxes, closed.actual, separator);
    if (!earlier.Carried() || !now.Carried()) return std::nullopt;
    Recarry recarry{open, {}, now.fromActual};
    for (const CarryRule& rule : kCarryRules) {
        const std::size_t box = common::Slot(rule.box);
        // A box is replaced only while it still holds the text of the earlier carry. If that was
        // "100" and is now "120", an open "100" becomes "120", but a "105" typed since then stays.
        // The comparison is by text, so "100.0" also counts as changed.
        if (open[box] != earlier.next[box] || now.next[box] == earlier.next[box]) continue;
        recarry.boxes[box] = now.next[box];
        recarry.replaced.set(box);
    }
    return recarry;
}

}  // namespace planner
