// The period report on any texts in the 24 boxes it reads, on a sheet: every
// run ends with the whole report, each line a number as the report writes
// it, or with a fault at a numbered step and the lines not reached emptied;
// the boxes keep their texts. An input that begins with "=" is made a
// balanced plan (the capital set so that the opening balance balances), and
// where its figures are ordinary the total assets and the liabilities plus
// capital then differ by at most 3.
#include <charconv>
#include <cmath>
#include <vector>

#include "fuzz/box_texts.h"
#include "fuzz/sheet_checks.h"
#include "planner/sheet/sheet.h"

using planner::Box;
using planner::Figure;

namespace {

double Read(const std::string& text) {
    const fuzz::Outcome read = fuzz::OutcomeOf([&] { return numeric::ParseInput(text); });
    return read.fault ? NAN : read.value;
}

// Sets the capital so that stored value, cash and plant equal loans,
// accumulated profit and capital; false when no such text reads back to a
// double that balances exactly.
bool Balance(planner::Sheet& sheet) {
    const double stored = Read(sheet.Text(Box::StoredValue)), cash = Read(sheet.Text(Box::Cash));
    const double plant = Read(sheet.Text(Box::CapitalInvestment)), loans = Read(sheet.Text(Box::Loans));
    const double accumulated = Read(sheet.Text(Box::AccumulatedProfit));
    const double capital = stored + cash + plant - loans - accumulated;
    if (!std::isfinite(capital)) return false;
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, capital);
    sheet.Text(Box::Capital).assign(text, end);
    return stored + cash + plant == loans + accumulated + Read(sheet.Text(Box::Capital));
}

// Figures of a plan a player could make: every box and every result well
// inside the range where the report's roundings are the only differences
// left between its two totals.
bool Ordinary(const planner::Sheet& sheet) {
    constexpr double kLimit = 1e6;
    for (const Box box : planner::kReportBoxes) {
        if (!(std::abs(Read(sheet.Text(box))) <= kLimit)) return false;
    }
    // A stored value belongs to stored units.
    return Read(sheet.Text(Box::StoredUnits)) != 0 || Read(sheet.Text(Box::StoredValue)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<Box> boxes(planner::kReportBoxes.begin(), planner::kReportBoxes.end());
    const bool balanced = size > 0 && data[0] == '=';
    if (balanced) {
        ++data;
        --size;
    }
    planner::Sheet sheet;
    std::vector<std::string> texts = fuzz::SplitBoxTexts(data, size, boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) sheet.Text(boxes[i]) = texts[i];
    const bool checkBalance = balanced && Balance(sheet) && Ordinary(sheet);
    texts[static_cast<std::size_t>(planner::Number(Box::Capital)) - 1] = sheet.Text(Box::Capital);  // as balanced

    const planner::ReportRun run = planner::RunPeriodReport(sheet);
    fuzz::CheckRun(sheet, run, texts, boxes, 50);
    if (run.fault && run.fault->line == planner::Caption::None) fuzz::Finding("a fault on no report line");

    if (checkBalance && !run.fault) {
        const double assets = numeric::ParseCaption(sheet.Shown(Figure::TotalAssets), sheet.separator);
        const double liabilities = numeric::ParseCaption(sheet.Shown(Figure::LiabilitiesAndCapital), sheet.separator);
        // Beyond 3, the roundings to whole numbers, the figures as shown keep
        // 15 digits: a few thousandths at most for amounts of this size.
        if (!(std::abs(assets - liabilities) <= 3.01)) {
            fuzz::Finding("a balanced plan gives total assets " + sheet.Shown(Figure::TotalAssets) +
                          " against liabilities plus capital " + sheet.Shown(Figure::LiabilitiesAndCapital));
        }
    }
    return 0;
}
