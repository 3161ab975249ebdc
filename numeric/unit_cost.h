// The unit cost model shared by the planner and the calculator: capacity
// utilisation in percent and the unit production cost, from the number of
// firms in the league, the capacity and the period's production.
#pragma once

#include "numeric/calc_value.h"
#include "numeric/traced.h"

namespace numeric {

// The surcharge grows with the square of the distance of the utilisation
// from 80 %: divided by 145 below 80 % and by 72 at 80 % and above, so
// running the plant beyond its comfortable load costs twice as much as
// leaving it idle.
inline constexpr double kDivisorBelow80 = 145.0;
inline constexpr double kDivisorFrom80 = 72.0;

// Sets capacityUse (stored at once, before any later step can fault) and
// then unitCost, the form-level values of the calling window; each
// remembers the inputs it was computed from. A fault is a TracedError that
// names the inputs of the operation that raised it: 63000 / firms names
// the firms, the utilisation the production and the capacity.
void ComputeUnitCost(const Traced<CalcValue>& firms, const Traced<CalcValue>& capacity,
                     const Traced<CalcValue>& production, Traced<Currency>& capacityUse, Traced<Currency>& unitCost);

// The same on values of no input.
void ComputeUnitCost(const CalcValue& firms, const CalcValue& capacity, const CalcValue& production,
                     Currency& capacityUse, Currency& unitCost);

}  // namespace numeric
