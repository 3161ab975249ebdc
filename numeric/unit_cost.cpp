/*
 * Computes utilisation and cost as one chain of Traced steps, in which the base cost comes first.
 * The plain overload wraps its arguments as constants, runs the Traced one and unwraps the
 * results.
 */
#include "numeric/unit_cost.h"

namespace numeric {

void ComputeUnitCost(const Traced<CalcValue>& firms, const Traced<CalcValue>& capacity,
                     const Traced<CalcValue>& production, Traced<Currency>& capacityUse, Traced<Currency>& unitCost) {
    const Traced<CalcValue> baseCost =
        Add(Divide(Divide(Traced<CalcValue>(Int32Value(63000)), firms), capacity), Int16Value(3));

    capacityUse = ToCurrency(Multiply(Divide(production, capacity), Int16Value(100)));

    // The side of 80 % decides the divisor: it comes from the utilisation.
    const Traced<Ordering> side = CompareWithCurrency(80.0, capacityUse);
    // An ordering other than Greater takes 72, so exactly 80 does too. At 90 the distance is 10
    // and the surcharge 100 / 72, about 1.39; at 70 it is 100 / 145, about 0.69.
    const Traced<double> divisor(side.value == Ordering::Greater ? kDivisorBelow80 : kDivisorFrom80, side.from);
    const Traced<Currency> distance = SubtractCurrency(capacityUse, Traced<Currency>(ToCurrency(std::int16_t{80})));
    const Traced<double> square = Power(CurrencyToDouble(distance), 2.0);
    const Traced<CalcValue> surcharge = DoubleValue(Complete(Expr(square) / divisor));

    unitCost = ToCurrency(Add(surcharge, baseCost));
}

void ComputeUnitCost(const CalcValue& firms, const CalcValue& capacity, const CalcValue& production,
                     Currency& capacityUse, Currency& unitCost) {
    // Both start from the caller's amounts, so a fault in the base cost, before the utilisation is
    // stored, writes the old value back unchanged.
    Traced<Currency> use(capacityUse), cost(unitCost);
    try {
        ComputeUnitCost(Traced<CalcValue>(firms), Traced<CalcValue>(capacity), Traced<CalcValue>(production), use,
                        cost);
    } catch (const CalcError&) {
        // What the model stored before the fault stays stored.
        capacityUse = use.value;
        throw;
    }
    capacityUse = use.value;
    unitCost = cost.value;
}

}  // namespace numeric
