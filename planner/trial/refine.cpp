/*
 * Narrows the ends of a sweep's intervals and seeks a value of one box at which a figure meets a
 * target. Both write a trial value into a copy of the base boxes, evaluate it with the function
 * passed in and give Bisect a yes-or-no test. RefineIntervals starts from rows the sweep already
 * has, while Seek first evaluates an even grid of its own and then bisects between two neighbours.
 * Box values are doubles, but figures are compared as exact decimals read from their texts.
 */
#include "planner/trial/refine.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "planner/trial/decimal.h"

namespace planner {

namespace {

BoxTexts WithValue(BoxTexts boxes, Box box, double value) {
    boxes[common::Slot(box)] = SweepValueText(value);
    return boxes;
}

std::optional<Decimal> NumberOf(const Evaluation& evaluation, Figure figure) {
    if (!evaluation.Reached(figure)) return std::nullopt;
    return ReadDecimal(evaluation.Text(figure), evaluation.separator);
}

Tried TriedOf(double value, const Evaluation& evaluation, Figure figure) {
    return Tried{value, evaluation.Reached(figure) ? evaluation.Text(figure) : std::string()};
}

// The figure against the target: below, equal, above; nothing without a number.
std::optional<std::strong_ordering> Against(const Evaluation& evaluation, Figure figure, const Decimal& target) {
    // An evaluation that stopped gives no order even where the figure was reached, so it cannot
    // meet a target.
    if (evaluation.Stopped()) return std::nullopt;
    const std::optional<Decimal> number = NumberOf(evaluation, figure);
    if (!number) return std::nullopt;
    return Compare(*number, target);
}

bool Meets(std::optional<std::strong_ordering> order, Relation relation) {
    if (!order) return false;
    switch (relation) {
        case Relation::AtLeast: return *order >= 0;
        case Relation::AtMost: return *order <= 0;
        case Relation::Equal: return *order == 0;
    }
    return false;
}

// |number − target|, exactly, for the closest the figure came.
Decimal Distance(const Decimal& number, const Decimal& target) {
    Decimal difference = Subtract(number, target);
    difference.negative = false;
    return difference;
}

}  // namespace

Evaluate ThisPeriod(std::string_view separator) {
    // The separator is copied into the closure, because the returned function may outlive the text
    // the view points to.
    return [separator = std::string(separator)](const BoxTexts& boxes) { return EvaluateVariant(boxes, separator); };
}

double DefaultPrecision(const SweepPlan& plan) {
    const auto whole = [](double value) { return std::isfinite(value) && value == std::floor(value); };
    // A sweep from 0 to 1000 by 25 gets 1; one with a step of 0.5 gets 0.0005.
    if (whole(plan.first) && whole(plan.step) && whole(plan.last)) return 1.0;
    return std::abs(plan.step) / 1000.0;
}

// Returns the last value found to pass on the way from `holds` to `fails`. The caller must already
// know that the first passes and the second does not, as neither is tested here. With 100, 125 and
// a precision of 10 the values are 100, 110, 120, 125; if the test passes up to 115, the result is
// 110. If the test changes more than once between the ends, one of the changes is found, not
// necessarily the nearest.
double Bisect(double holds, double fails, double precision, const std::function<bool(double)>& test) {
    // Written as a negation so that a NaN precision is turned away too.
    if (!(precision > 0.0) || !std::isfinite(precision) || holds == fails) return holds;
    const double direction = fails > holds ? 1.0 : -1.0;
    // A precision too small to move the double would make steps that test the same value again.
    if (holds + direction * precision == holds) return holds;
    // The grid's steps from the holding value to the failing one, the last
    // being the failing value itself; at most 2^62 of them, which 62 tests
    // search.
    const double steps = std::ceil(std::abs(fails - holds) / precision);
    // The cap keeps the cast within 64 bits; the index `last` still stands for the failing value
    // itself.
    const auto last = static_cast<std::uint64_t>(std::min(steps, 4.6e18));
    const auto value = [&](std::uint64_t k) {
        return k >= last ? fails : holds + direction * static_cast<double>(k) * precision;
    };
    std::uint64_t in = 0, out = last;
    // Throughout, `in` stands for a passing value and `out` for a failing one; the middle lies
    // strictly between them, so the gap shrinks each time until they are adjacent.
    while (out - in > 1) {
        const std::uint64_t middle = in + (out - in) / 2;
        // Adding 0.0 turns a negative zero into a plain one before the value is tried.
        if (test(value(middle) + 0.0)) {
            in = middle;
        } else {
            out = middle;
        }
    }
    return value(in) + 0.0;
}

std::vector<RefinedInterval> RefineIntervals(const Sweep& sweep, std::span<const Interval> intervals,
                                             const BoxTexts& base, const Condition& condition, double precision,
                                             const Evaluate& evaluate) {
    // `evaluate` has to work as it did for the sweep's rows, or the known passing and failing rows
    // would not fit this test.
    const auto holds = [&](double value) { return Holds(evaluate(WithValue(base, sweep.plan.box, value)), condition); };
    std::vector<RefinedInterval> refined;
    refined.reserve(intervals.size());
    for (const Interval& interval : intervals) {
        RefinedInterval end{interval.first, interval.last, false, false};
        // An end at the sweep's edge has no failing row beyond it and stays as it is. Otherwise,
        // with rows 75 and 100, the first passing row 100 and a precision of 1, a condition that
        // holds from 83 moves the end to 83.
        if (interval.firstRow > 0 && interval.firstRow < sweep.rows.size()) {
            end.first = Bisect(interval.first, sweep.rows[interval.firstRow - 1].value, precision, holds);
            end.firstRefined = true;
        }
        if (interval.lastRow + 1 < sweep.rows.size()) {
            end.last = Bisect(interval.last, sweep.rows[interval.lastRow + 1].value, precision, holds);
            end.lastRefined = true;
        }
        refined.push_back(end);
    }
    return refined;
}

SeekResult Seek(const SeekRequest& request, const BoxTexts& base, const Evaluate& evaluate) {
    SeekResult result;
    // The target goes through the same text form as a box value, so it becomes an exact decimal to
    // compare with the figure's.
    const std::optional<Decimal> target = ReadDecimal(SweepValueText(request.target), ".");
    if (!target) return result;
    const double from = std::min(request.from, request.to), to = std::max(request.from, request.to);
    const double span = to - from;
    std::size_t steps = 0;
    if (span > 0.0) {
        const double byPrecision = request.precision > 0.0 ? std::floor(span / request.precision) : 0.0;
        // At least one step, so both ends are tried even when the precision exceeds the span or is
        // not positive; kSeekGrid bounds the number of evaluations.
        steps = static_cast<std::size_t>(std::clamp(byPrecision, 1.0, static_cast<double>(kSeekGrid)));
    }
    const auto gridValue = [&](std::size_t i) {
        // The last index gives `to` itself, free of rounding, and when both ends are equal it also
        // avoids dividing by zero steps.
        return i == steps ? to : from + span * static_cast<double>(i) / static_cast<double>(steps) + 0.0;
    };
    const auto evaluateAt = [&](double value) { return evaluate(WithValue(base, request.box, value)); };
    const auto meetsAt = [&](double value) {
        return Meets(Against(evaluateAt(value), request.figure, *target), request.relation);
    };

    std::vector<Evaluation> grid;
    grid.reserve(steps + 1);
    // Every evaluation is kept, as the search for the closest figure below reads them again if
    // nothing meets the target.
    for (std::size_t i = 0; i <= steps; ++i) grid.push_back(evaluateAt(gridValue(i)));
    std::optional<std::size_t> hit;
    for (std::size_t n = 0; n <= steps; ++n) {
        // The scan starts from the end asked for, so the first hit is the grid value nearest that
        // end.
        const std::size_t i = request.largest ? steps - n : n;
        if (Meets(Against(grid[i], request.figure, *target), request.relation)) {
            hit = i;
            break;
        }
    }
    if (hit) {
        double value = gridValue(*hit);
        const bool atEnd = request.largest ? *hit == steps : *hit == 0;
        if (!atEnd) {
            // The scan has already passed this neighbour without a hit, which makes it the failing
            // side Bisect needs. Seeking the smallest over 0, 10, 20 with a hit at 20, it bisects
            // from 20 towards 10.
            const double neighbour = gridValue(request.largest ? *hit + 1 : *hit - 1);
            value = Bisect(value, neighbour, request.precision, meetsAt);
        }
        result.kind = SeekResult::Kind::Found;
        result.found = TriedOf(value, evaluateAt(value), request.figure);
        return result;
    }

    // Nowhere: the closest the figure came, and for "equal" where it jumps
    // over the target between two neighbouring values.
    std::optional<Decimal> nearest;
    for (std::size_t i = 0; i <= steps; ++i) {
        const std::optional<Decimal> number = grid[i].Stopped() ? std::nullopt : NumberOf(grid[i], request.figure);
        if (!number) continue;
        const Decimal distance = Distance(*number, *target);
        // Of equal distances the smallest box value stays, whichever end was asked for; where no
        // grid value gave a number, `closest` is left untouched.
        if (nearest && Compare(distance, *nearest) >= 0) continue;
        nearest = distance;
        result.closest = TriedOf(gridValue(i), grid[i], request.figure);
    }
    if (request.relation == Relation::Equal) {
        for (std::size_t i = 0; i < steps; ++i) {
            const std::optional<std::strong_ordering> here = Against(grid[i], request.figure, *target);
            const std::optional<std::strong_ordering> next = Against(grid[i + 1], request.figure, *target);
            // No grid value equals the target here, since that would have been a hit, so one that
            // is not below is above. A pair with a missing number is passed over.
            if (!here || !next || (*here < 0) == (*next < 0)) continue;
            const bool belowFirst = *here < 0;
            const auto onItsSide = [&](double value) {
                const std::optional<std::strong_ordering> order = Against(evaluateAt(value), request.figure, *target);
                return order && ((*order < 0) == belowFirst);
            };
            const double inner = Bisect(gridValue(i), gridValue(i + 1), request.precision, onItsSide);
            // Near the end of the pair less than one precision may remain, so the value is held at
            // the next grid value.
            const double outer = std::min(inner + request.precision, gridValue(i + 1));
            const Tried first = TriedOf(inner, evaluateAt(inner), request.figure);
            const Tried second = TriedOf(outer, evaluateAt(outer), request.figure);
            result.kind = SeekResult::Kind::NoExactValue;
            result.below = belowFirst ? first : second;
            result.above = belowFirst ? second : first;
            return result;
        }
    }
    result.kind = SeekResult::Kind::Nowhere;
    return result;
}

}  // namespace planner
