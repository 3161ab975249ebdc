// Exact boundaries: where a condition holds over a sweep, each end of each
// interval refined between its row and the neighbouring row that fails, by
// bisection on the report itself, down to a precision; and goal seek, the
// smallest or largest value of a box in a range at which a figure meets a
// target, found on a grid and then by the same bisection. Every value
// tried is an evaluation of the boxes with that value written in; nothing
// is interpolated.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/trial/condition.h"
#include "planner/trial/sweep.h"

namespace planner {

// The period itself (EvaluateVariant).
Evaluate ThisPeriod(std::string_view separator);

// The precision the ends are refined to where the player gives none: 1
// where the swept values are whole numbers, else a thousandth of the step.
double DefaultPrecision(const SweepPlan& plan);

// Between a value at which the test holds and one at which it fails, the
// value nearest the failing one, on the grid of the precision from the
// holding one, at which it holds; the failing end is where the search
// stops. A precision that is not above zero, or too fine to move a value,
// refines nothing.
double Bisect(double holds, double fails, double precision, const std::function<bool(double)>& test);

// An interval with its ends refined: `first` and `last` hold; the value one
// precision further out, or the neighbouring row, does not. An end at the
// sweep's first or last row has no failing neighbour and stays.
struct RefinedInterval {
    double first = 0.0;
    double last = 0.0;
    bool firstRefined = false;
    bool lastRefined = false;
    friend bool operator==(const RefinedInterval&, const RefinedInterval&) = default;
};
std::vector<RefinedInterval> RefineIntervals(const Sweep& sweep, std::span<const Interval> intervals,
                                             const BoxTexts& base, const Condition& condition, double precision,
                                             const Evaluate& evaluate);

// What a goal seek asks for: the box, the figure, how it compares with the
// target, the range to search, the precision and which end is wanted.
enum class Relation { AtLeast, AtMost, Equal };
struct SeekRequest {
    Box box = Box::Production;
    Figure figure = Figure::NetProfit;
    Relation relation = Relation::AtLeast;
    double target = 0.0;
    double from = 0.0;
    double to = 0.0;
    double precision = 1.0;
    bool largest = false;  // the largest value of the range that meets it, not the smallest
};

// A value tried and the figure there.
struct Tried {
    double value = 0.0;
    std::string figure;  // as the report shows it; empty where it has none (a fault)
    friend bool operator==(const Tried&, const Tried&) = default;
};

struct SeekResult {
    enum class Kind {
        Found,         // `found` meets the target, the value one precision further in does not
        Nowhere,       // no value of the range meets it; `closest` came nearest
        NoExactValue,  // "equal": the figure jumps over the target between `below` and `above`
    };
    Kind kind = Kind::Nowhere;
    Tried found;
    Tried closest;
    Tried below, above;
};

// The grid's values: the range in this many steps (fewer where the
// precision is coarser), then bisection.
inline constexpr std::size_t kSeekGrid = 1000;

SeekResult Seek(const SeekRequest& request, const BoxTexts& base, const Evaluate& evaluate);

}  // namespace planner
