// The unit cost model shared by the planner and the calculator: capacity
// utilisation in percent and the unit production cost, from the number of
// firms in the league, the capacity and the period's production.
#pragma once

#include "numeric/calc_value.h"

namespace numeric {

// The surcharge grows with the square of the distance of the utilisation
// from 80 %: divided by 145 below 80 % and by 72 at 80 % and above, so
// running the plant beyond its comfortable load costs twice as much as
// leaving it idle.
inline constexpr double kDivisorBelow80 = 145.0;
inline constexpr double kDivisorFrom80 = 72.0;

// The model's three inputs, as a set: which of them a part of the model
// depends on.
struct UnitCostInputs {
    bool firms = false;
    bool capacity = false;
    bool production = false;
    friend bool operator==(const UnitCostInputs&, const UnitCostInputs&) = default;
};

// A fault of the model. It says which inputs the faulting part depends on,
// so that a window can name the boxes to look at: the base cost depends on
// the firms and the capacity, the utilisation and the surcharge on the
// production and the capacity, the unit cost on all three.
class UnitCostError : public CalcError {
public:
    UnitCostError(FaultKind kind, UnitCostInputs inputs) : CalcError(kind), inputs_(inputs) {}
    UnitCostInputs inputs() const noexcept { return inputs_; }

private:
    UnitCostInputs inputs_;
};

// Sets capacityUse (stored at once, before any later step can fault) and
// then unitCost, the form-level values of the calling window. Raises
// UnitCostError.
void ComputeUnitCost(const CalcValue& firms, const CalcValue& capacity, const CalcValue& production,
                     Currency& capacityUse, Currency& unitCost);

}  // namespace numeric
