#include "calculator/sheet/sheet.h"

#include "numeric/number_text.h"
#include "numeric/unit_cost.h"

namespace calculator {

namespace {

constexpr Figure kResults[] = {Figure::CapacityUse, Figure::UnitCost};

}  // namespace

UnitCostRun RunUnitCost(Sheet& sheet) {
    return Recorder::RunSteps(kResults, sheet.figures, [&](Recorder& run) {
        const auto read = [&](Box box) {
            run.Read(box);
            return numeric::DoubleValue(numeric::ParseInput(sheet.Text(box)));
        };
        const numeric::CalcValue firms = read(Box::Firms);
        const numeric::CalcValue capacity = read(Box::Capacity);
        const numeric::CalcValue production = read(Box::Production);
        run.ComputeUnitCost(Box::Firms, Box::Capacity, Box::Production, firms, capacity, production, sheet.capacityUse,
                            sheet.unitCost);
        // Both results are written only after both exist: they always
        // belong to the same click.
        run.Show(Figure::CapacityUse, numeric::FormatCurrency(sheet.capacityUse, sheet.separator));
        run.Show(Figure::UnitCost, numeric::FormatCurrency(sheet.unitCost, sheet.separator));
    });
}

}  // namespace calculator
