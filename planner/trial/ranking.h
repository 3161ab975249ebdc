// Which way a figure is better, for the comparison's mark of the best
// value in a row and the first order of a sort by it: more profit, cash and
// capital, capacity and loan limits, and a higher estimate are better;
// costs, interest, tax and its rates, loans, the unit cost and unsold stock
// are better lower; the echoes of the decisions and what is spent by
// choice (marketing, research, investment) have no better way.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "planner/sheet/names.h"
#include "planner/trial/decimal.h"

namespace planner {

enum class Better { Higher, Lower, Neither };
Better BetterOf(Figure figure);

// The places of the values that are best, the way given (Higher for a row
// that has none), compared exactly; none where no value is a number.
std::vector<std::size_t> BestPlaces(std::span<const std::optional<Decimal>> values, Better better);

// The order of the places 1…n−1 by their values, place 0 staying first:
// the better first (Neither as Higher) or, `reversed`, the worse first;
// places without a number last either way; equal values in their places'
// order.
std::vector<std::size_t> RankedOrder(std::span<const std::optional<Decimal>> values, Better better, bool reversed);

}  // namespace planner
