// The calculator's "Рассчитать" on any texts in its three boxes, on its
// sheet: every run ends with both results, numbers as the calculator writes
// them, or with a fault that empties both; the boxes keep their texts.
#include <vector>

#include "calculator/sheet/sheet.h"
#include "fuzz/box_texts.h"
#include "fuzz/sheet_checks.h"
#include "numeric/number_text.h"

using calculator::Box;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Box> boxes = {Box::Firms, Box::Capacity, Box::Production};
    calculator::Sheet sheet;
    const std::vector<std::string> texts = fuzz::SplitBoxTexts(data, size, boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) sheet.Text(boxes[i]) = texts[i];

    const calculator::UnitCostRun run = calculator::RunUnitCost(sheet);
    fuzz::CheckRun(sheet, run, texts, boxes, 0);
    if (!run.fault && sheet.Shown(calculator::Figure::UnitCost) != numeric::FormatCurrency(sheet.unitCost, ".")) {
        fuzz::Finding("the unit cost shows another number than the form-level value");
    }
    return 0;
}
