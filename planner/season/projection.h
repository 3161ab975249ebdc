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

}  // namespace planner
