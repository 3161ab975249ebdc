#include "calculator/sheet/sheet.h"

#include "numeric/number_text.h"
#include "numeric/unit_cost.h"

namespace calculator {

namespace {

constexpr Figure kResults[] = {Figure::CapacityUse, Figure::UnitCost};

}  // namespace

UnitCostRun RunUnitCost(Sheet& sheet) {
    common::Recorder<Box, Figure, Caption> run(kResults);
    const auto show = [&](Figure figure, std::string text) {
        sheet.figures[static_cast<std::size_t>(figure)] = text;
        run.Wrote(figure, std::move(text));
    };
    UnitCostRun result = std::move(run).Run([&] {
        const auto read = [&](Box box) {
            run.Read(box);
            return numeric::DoubleValue(numeric::ParseInput(sheet.Text(box)));
        };
        const numeric::CalcValue firms = read(Box::Firms);
        const numeric::CalcValue capacity = read(Box::Capacity);
        const numeric::CalcValue production = read(Box::Production);
        run.ComputeUnitCost(Box::Firms, Box::Capacity, Box::Production, firms, capacity, production, sheet.capacityUse,
                            sheet.unitCost);
        show(Figure::CapacityUse, numeric::FormatCurrency(sheet.capacityUse, sheet.separator));
        show(Figure::UnitCost, numeric::FormatCurrency(sheet.unitCost, sheet.separator));
    });
    for (const Figure figure : result.unreached) sheet.figures[static_cast<std::size_t>(figure)].clear();
    return result;
}

}  // namespace calculator
