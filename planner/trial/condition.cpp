/*
 * Tests evaluations against a condition and scans a sweep's rows with that test, either to gather
 * runs of matching rows or to pick the row with the extreme figure. Both forms of Holds,
 * WhereHolds and FindBest go through the one Test class, so a table cell and a sweep row are
 * judged alike. Figures and bounds are compared as decimals read from text, not as doubles.
 */
#include "planner/trial/condition.h"

#include <cmath>

#include "planner/trial/decimal.h"

namespace planner {

namespace {

// A figure's number, or nothing where the run did not write one.
std::optional<Decimal> NumberOf(const Evaluation& evaluation, Figure figure) {
    if (!evaluation.Reached(figure)) return std::nullopt;
    return ReadDecimal(evaluation.Text(figure), evaluation.separator);
}

// A condition ready to test rows: its bound read once.
class Test {
public:
    explicit Test(const Condition& condition) : condition_(condition) {
        // The bound goes through its decimal text, so a bound of 0.1 is exactly one tenth and a
        // figure written "0,1" meets both AtLeast and AtMost. A bound that is not finite leaves
        // bound_ empty, which the test below answers with false.
        if (std::isfinite(condition.bound)) bound_ = ReadDecimal(SweepValueText(condition.bound), ".");
    }

    bool operator()(const Evaluation& evaluation) const {
        // The figure is passed as a callable, so its text is parsed just for the two kinds that
        // compare it.
        return (*this)(evaluation.Stopped(), evaluation.loanLimitExceeded,
                       [&] { return NumberOf(evaluation, condition_.figure); });
    }

    // On what the test reads of an evaluation: whether the report faulted,
    // whether the loans exceed the ceiling, and the figure's number.
    template <class Number>
    bool operator()(bool reportFaulted, bool overLimit, Number&& number) const {
        if (reportFaulted) return false;
        switch (condition_.kind) {
            case ConditionKind::None: return true;
            case ConditionKind::WithinLoanLimit: return !overLimit;
            case ConditionKind::AtLeast:
            case ConditionKind::AtMost: break;
        }
        if (!bound_) return false;
        const std::optional<Decimal> figure = number();
        if (!figure) return false;
        const std::strong_ordering order = Compare(*figure, *bound_);
        return condition_.kind == ConditionKind::AtLeast ? order >= 0 : order <= 0;
    }

private:
    Condition condition_;
    std::optional<Decimal> bound_;
};

}  // namespace

bool Holds(const Evaluation& evaluation, const Condition& condition) { return Test(condition)(evaluation); }

bool Holds(bool reportFaulted, bool overLimit, std::optional<std::string_view> figure, std::string_view separator,
           const Condition& condition) {
    return Test(condition)(reportFaulted, overLimit, [&]() -> std::optional<Decimal> {
        if (!figure) return std::nullopt;
        return ReadDecimal(*figure, separator);
    });
}

std::vector<Interval> WhereHolds(std::span<const SweepRow> rows, const Condition& condition) {
    const Test holds(condition);
    std::vector<Interval> intervals;
    bool open = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!holds(rows[i].evaluation)) {
            open = false;
            continue;
        }
        // open tells whether the previous row held. Rows that hold, hold, fail, hold give the
        // intervals 0 to 1 and 3 to 3.
        if (open) {
            intervals.back().lastRow = i;
            intervals.back().last = rows[i].value;
        } else {
            intervals.push_back(Interval{i, i, rows[i].value, rows[i].value});
            open = true;
        }
    }
    return intervals;
}

std::optional<Best> FindBest(std::span<const SweepRow> rows, const Condition& within, Figure figure, Extreme extreme) {
    const Test holds(within);
    std::optional<std::size_t> best;
    std::optional<Decimal> bestNumber;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Evaluation& evaluation = rows[i].evaluation;
        if (!holds(evaluation)) continue;
        std::optional<Decimal> number = NumberOf(evaluation, figure);
        if (!number) continue;
        // The comparison is strict, so a later equal figure does not replace an earlier one: for
        // 5, 7, 7 and Largest, row 1 is kept.
        const bool better = !bestNumber || (extreme == Extreme::Largest ? Compare(*number, *bestNumber) > 0
                                                                        : Compare(*number, *bestNumber) < 0);
        if (!better) continue;
        best = i;
        bestNumber = std::move(number);
    }
    if (!best) return std::nullopt;
    return Best{*best, rows[*best].value, rows[*best].evaluation.Text(figure)};
}

}  // namespace planner
