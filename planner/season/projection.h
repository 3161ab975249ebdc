// A projection of the season: the open period and the next ones with the
// same decisions and conditions, each carried from the one before by the
// carry's table, each period's rating estimated on that period's own net
// profit. Every figure is the report's own, computed afresh for each
// period's boxes; nothing is interpolated. A fault of the report, or a
// period number the carry cannot read, ends the projection at that period;
// a fault of the estimate alone stands in its cell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/season/carry.h"
#include "planner/trial/sweep.h"

namespace planner {

inline constexpr std::size_t kMaxProjectedPeriods = 50;

struct ProjectedPeriod {
    BoxTexts boxes{};
    Evaluation evaluation;  // the estimate on the period's own net profit
    std::optional<std::string> openingDifference;
};

struct Projection {
    std::vector<ProjectedPeriod> periods;  // the open period first; the last one the fault stopped at
    // The first period (an index into periods) where the loans exceed the
    // ceiling, where the expected sales exceed the units stored and
    // produced, and where the report or the carry faulted.
    std::optional<std::size_t> firstOverLimit, firstBeyondStock, faulted;
    // The carry after the last period failed on its period's number.
    std::optional<numeric::FaultKind> numberFault;
};

// `count` periods from the boxes, 1 to kMaxProjectedPeriods.
Projection Project(const BoxTexts& boxes, std::size_t count, std::string_view separator);

// The evaluation of the period n periods out, 1 to kMaxProjectedPeriods:
// for 1 the period itself, as a sweep evaluates it (the estimate on the
// expected net profit typed); further out, each value's boxes projected
// n − 1 periods with the same decisions (Project) and the last period's
// evaluation, its estimate on its own net profit, marked with the first
// period on the way whose loans exceeded the ceiling
// (Evaluation::overLimitOnTheWay) and, where the projection ended short of
// the n-th period, with that period's evaluation and the period
// (Evaluation::endedAt). Usable from several threads at once.
Evaluate PeriodsOut(std::size_t n, std::string_view separator);

}  // namespace planner
