#include "numeric/unit_cost.h"

namespace numeric {

namespace {

constexpr UnitCostInputs kBaseCostInputs{.firms = true, .capacity = true};
constexpr UnitCostInputs kUtilisationInputs{.capacity = true, .production = true};
constexpr UnitCostInputs kAllInputs{.firms = true, .capacity = true, .production = true};

// Runs one part of the model; its fault names the inputs the part depends on.
template <class Part>
auto Within(UnitCostInputs inputs, Part&& part) {
    try {
        return part();
    } catch (const CalcError& e) {
        throw UnitCostError(e.kind(), inputs);
    }
}

}  // namespace

void ComputeUnitCost(const CalcValue& firms, const CalcValue& capacity, const CalcValue& production,
                     Currency& capacityUse, Currency& unitCost) {
    const CalcValue baseCost =
        Within(kBaseCostInputs, [&] { return Add(Divide(Divide(Int32Value(63000), firms), capacity), Int16Value(3)); });

    capacityUse = Within(kUtilisationInputs,
                         [&] { return ToCurrency(Multiply(Divide(production, capacity), Int16Value(100))); });

    const CalcValue surcharge = Within(kUtilisationInputs, [&] {
        const double divisor =
            CompareWithCurrency(80.0, capacityUse) == Ordering::Greater ? kDivisorBelow80 : kDivisorFrom80;
        const Currency distance = SubtractCurrency(capacityUse, ToCurrency(std::int16_t{80}));
        const double square = Power(CurrencyToDouble(distance), 2.0);
        return DoubleValue(Complete(Expr(square) / divisor));
    });

    unitCost = Within(kAllInputs, [&] { return ToCurrency(Add(surcharge, baseCost)); });
}

}  // namespace numeric
