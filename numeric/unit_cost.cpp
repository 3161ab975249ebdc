#include "numeric/unit_cost.h"

namespace numeric {

void ComputeUnitCost(const CalcValue& firms, const CalcValue& capacity, const CalcValue& production,
                     Currency& capacityUse, Currency& unitCost) {
    const CalcValue baseCost = Add(Divide(Divide(Int32Value(63000), firms), capacity), Int16Value(3));

    capacityUse = ToCurrency(Multiply(Divide(production, capacity), Int16Value(100)));

    const double divisor = CompareWithCurrency(80.0, capacityUse) == Ordering::Greater ? kDivisorBelow80 : kDivisorFrom80;

    const Currency distance = SubtractCurrency(capacityUse, ToCurrency(std::int16_t{80}));
    const double square = Power(CurrencyToDouble(distance), 2.0);
    const CalcValue surcharge = DoubleValue(Complete(Expr(square) / divisor));

    unitCost = ToCurrency(Add(surcharge, baseCost));
}

}  // namespace numeric
