// The rating estimate on any texts in the four boxes it reads, on a sheet:
// every run ends with a whole number in the estimate, or with a fault that
// empties the estimate and keeps the value of the last one.
#include <vector>

#include "fuzz/box_texts.h"
#include "fuzz/sheet_checks.h"
#include "planner/sheet/sheet.h"

using planner::Box;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Box> boxes(planner::kRatingBoxes.begin(), planner::kRatingBoxes.end());
    planner::Sheet sheet;
    sheet.values.RifValue = 12345;
    const std::vector<std::string> texts = fuzz::SplitBoxTexts(data, size, boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) sheet.Text(boxes[i]) = texts[i];

    const planner::RatingRun run = planner::RunRatingEstimate(sheet);
    fuzz::CheckRun(sheet, run, texts, boxes, 0);
    if (run.fault) {
        if (sheet.values.RifValue != 12345) fuzz::Finding("a faulting estimate changed RifValue");
        if (run.fault->line != planner::Caption::RatingTitle)
            fuzz::Finding("a fault not named by the estimate's title");
    } else if (sheet.Shown(planner::Figure::RatingEstimate) != numeric::FormatInteger(sheet.values.RifValue)) {
        fuzz::Finding("the estimate shows another number than RifValue");
    }
    return 0;
}
