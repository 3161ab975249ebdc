#include "calculator/sheet/sheet.h"

#include "numeric/number_text.h"
#include "numeric/unit_cost.h"

namespace calculator {

namespace {

constexpr Line kResults[] = {Line::CapacityUse, Line::UnitCost};

}  // namespace

Run RunUnitCost(Sheet& sheet) {
    sheet::Recorder<Box, Line, Row> run(kResults);
    const auto show = [&](Line line, std::string text) {
        sheet.captions[static_cast<std::size_t>(line)] = text;
        run.Wrote(line, std::move(text));
    };
    Run result = std::move(run).Run([&] {
        const auto read = [&](Box box) {
            run.Read(box);
            return numeric::DoubleValue(numeric::ParseInput(sheet.Text(box)));
        };
        const numeric::CalcValue firms = read(Box::Firms);
        const numeric::CalcValue capacity = read(Box::Capacity);
        const numeric::CalcValue production = read(Box::Production);
        run.ComputeUnitCost(Box::Firms, Box::Capacity, Box::Production, firms, capacity, production,
                            sheet.capacityUse, sheet.unitCost);
        show(Line::CapacityUse, numeric::FormatCurrency(sheet.capacityUse, sheet.separator));
        show(Line::UnitCost, numeric::FormatCurrency(sheet.unitCost, sheet.separator));
    });
    for (const Line line : result.unreached) sheet.captions[static_cast<std::size_t>(line)].clear();
    return result;
}

}  // namespace calculator
