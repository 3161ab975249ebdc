#include "numeric/unit_cost.h"

namespace numeric {

namespace {

constexpr UnitCostInputs kBaseCostInputs{.firms = true, .capacity = true};
constexpr UnitCostInputs kUtilisationInputs{.capacity = true, .production = true};
constexpr UnitCostInputs kAllInputs{.firms = true, .capacity = true, .production = true};

}  // namespace

void ComputeUnitCost(const CalcValue& firms, const CalcValue& capacity, const CalcValue& production,
                     Currency& capacityUse, Currency& unitCost) {
    // The inputs of the part running now, for the fault it may raise.
    UnitCostInputs running = kBaseCostInputs;
    try {
        const CalcValue baseCost = Add(Divide(Divide(Int32Value(63000), firms), capacity), Int16Value(3));

        running = kUtilisationInputs;
        capacityUse = ToCurrency(Multiply(Divide(production, capacity), Int16Value(100)));

        const double divisor =
            CompareWithCurrency(80.0, capacityUse) == Ordering::Greater ? kDivisorBelow80 : kDivisorFrom80;
        const Currency distance = SubtractCurrency(capacityUse, ToCurrency(std::int16_t{80}));
        const double square = Power(CurrencyToDouble(distance), 2.0);
        const CalcValue surcharge = DoubleValue(Complete(Expr(square) / divisor));

        running = kAllInputs;
        unitCost = ToCurrency(Add(surcharge, baseCost));
    } catch (const CalcError& e) {
        throw UnitCostError(e.kind(), running);
    }
}

}  // namespace numeric
