#include "calculator/sheet/sheet.h"

#include "numeric/number_text.h"
#include "numeric/unit_cost.h"

namespace calculator {

namespace {

constexpr Figure kResults[] = {Figure::CapacityUse, Figure::UnitCost};

}  // namespace

UnitCostRun RunUnitCost(Sheet& sheet) {
    return Recorder::RunSteps(kResults, sheet.figures, [&](Recorder& run) {
        const auto read = [&](Box box) { return numeric::DoubleValue(run.Read(box, sheet.Text(box))); };
        const numeric::Traced<numeric::CalcValue> firms = read(Box::Firms);
        const numeric::Traced<numeric::CalcValue> capacity = read(Box::Capacity);
        const numeric::Traced<numeric::CalcValue> production = read(Box::Production);
        numeric::Traced<numeric::Currency> capacityUse(sheet.capacityUse), unitCost(sheet.unitCost);
        try {
            numeric::ComputeUnitCost(firms, capacity, production, capacityUse, unitCost);
        } catch (const numeric::CalcError&) {
            // The utilisation the model stored before its fault stays stored.
            sheet.capacityUse = capacityUse.value;
            throw;
        }
        sheet.capacityUse = capacityUse.value;
        sheet.unitCost = unitCost.value;
        // Both results are written only after both exist: they always
        // belong to the same click.
        run.Show(Figure::CapacityUse, numeric::FormatCurrency(capacityUse.value, sheet.separator), capacityUse.from);
        run.Show(Figure::UnitCost, numeric::FormatCurrency(unitCost.value, sheet.separator), unitCost.from);
    });
}

}  // namespace calculator
