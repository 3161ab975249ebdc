// The report area Frame1 "Отчёт" as tables: its labels, its rules and the
// order in which Reset empties the results. Places are in twips relative to
// Frame1; labels go by their names (planner/sheet/names.h), rules by number.
// The captions are in planner/text/captions.h.
#pragma once

#include <algorithm>
#include <iterator>

#include "planner/sheet/names.h"
#include "planner/sheet/report_lines.h"
#include "planner/window/window_layout.h"

namespace planner {

inline constexpr int kReportFrame = 1;

// Every report label is this high; a result stands on its caption's top.
inline constexpr int kReportLabelHeight = 255;

// The notices that the report, or the estimate, is out of date: above the
// report's first line, clear of the frame's caption; and in the rating
// panel, between the estimate and the first box's caption. Hidden while
// what they stand over belongs to the boxes.
inline constexpr Place kStaleReportNotice{2400, 195, 6240, 255};  // in Frame1
inline constexpr Place kStaleRatingNotice{120, 1950, 2175, 420};  // in Frame9

struct ReportLabelRow {
    LabelId label;
    int left, top, width;
};

// Whether a caption is the "%" after a figure.
constexpr bool IsUnitSuffix(Caption caption) {
    for (const ReportLine& line : kReportLines) {
        if (line.suffix == caption) return true;
    }
    return false;
}

// A figure is a result, a "%" a unit suffix; both stand right-aligned
// against what they follow.
constexpr LabelLook ReportLook(LabelId label) {
    if (label.IsFigure()) return LabelLook::ReportResult;
    if (label.IsCaption() && IsUnitSuffix(label.AsCaption())) return LabelLook::UnitSuffix;
    return LabelLook::ReportCaption;
}

// clang-format off
inline constexpr ReportLabelRow kReportLabels[] = {
    // Profit and loss.
    {Caption::ProfitAndLossHeading, 480, 480, 2295},
    {Caption::Revenue, 480, 1200, 1455}, {Figure::Revenue, 3240, 1200, 1095},
    {Caption::CostOfSales, 480, 1560, 1455}, {Figure::CostOfSales, 3240, 1560, 1095},
    {Caption::GrossIncome, 480, 2280, 1455}, {Figure::GrossIncome, 3240, 2280, 1095},
    {Caption::Marketing, 480, 2640, 1455}, {Figure::Marketing, 3240, 2640, 1095},
    {Caption::Research, 480, 3000, 1455}, {Figure::Research, 3240, 3000, 1095},
    {Caption::Depreciation, 480, 3360, 1455}, {Figure::Depreciation, 3240, 3360, 1095},
    {Caption::FiringPenalty, 480, 3720, 1815}, {Figure::FiringPenalty, 3240, 3720, 1095},
    {Caption::StorageCost, 480, 4080, 1695}, {Figure::StorageCost, 3240, 4080, 1095},
    {Caption::BankInterest, 480, 4440, 1695}, {Figure::BankInterest, 3240, 4440, 1095},
    {Caption::ProfitBeforeTax, 480, 5160, 1695}, {Figure::ProfitBeforeTax, 3240, 5160, 1095},
    {Caption::ProfitTax, 480, 5520, 1695}, {Figure::ProfitTax, 3240, 5520, 1095},
    {Caption::NetProfit, 480, 6240, 1695}, {Figure::NetProfit, 3240, 6240, 1095},
    // The decisions echo.
    {Caption::PriceEcho, 5280, 480, 1335}, {Figure::PriceEcho, 7320, 480, 855},
    {Caption::ProductionEcho, 5280, 840, 1335}, {Figure::ProductionEcho, 7320, 840, 855},
    {Caption::MarketingEcho, 5280, 1200, 1335}, {Figure::MarketingEcho, 7320, 1200, 855},
    {Caption::InvestmentEcho, 5280, 1560, 1335}, {Figure::InvestmentEcho, 7320, 1560, 855},
    {Caption::ResearchEcho, 5280, 1920, 1335}, {Figure::ResearchEcho, 7320, 1920, 855},
    // The balance.
    {Caption::Cash, 5280, 2640, 1575}, {Figure::Cash, 7800, 2640, 855},
    {Caption::StockValue, 5280, 3000, 1575}, {Figure::StockValue, 7800, 3000, 855},
    {Caption::CapitalInvestment, 5280, 3360, 1575}, {Figure::CapitalInvestment, 7800, 3360, 855},
    {Caption::TotalAssets, 5280, 4080, 1575}, {Figure::TotalAssets, 7800, 4080, 855},
    {Caption::Loans, 5280, 4800, 1575}, {Figure::Loans, 7800, 4800, 855},
    {Caption::AccumulatedProfit, 5280, 5160, 1815}, {Figure::AccumulatedProfit, 7800, 5160, 855},
    {Caption::Capital, 5280, 5520, 1815}, {Figure::Capital, 7800, 5520, 855},
    {Caption::LiabilitiesAndCapital, 5280, 6240, 1815},
        {Figure::LiabilitiesAndCapital, 7800, 6240, 855},
    // Orders and stock.
    {Caption::OrdersReceived, 480, 6960, 1695}, {Figure::OrdersReceived, 3240, 6960, 1095},
    {Caption::StockOnHand, 480, 7320, 1695}, {Figure::StockOnHand, 3240, 7320, 1095},
    // Production: money at 6720, capacity units at 7800.
    {Caption::FullCapacity, 4920, 6960, 1455}, {Figure::FullCapacityMoney, 6720, 6960, 855},
        {Figure::FullCapacityUnits, 7800, 6960, 855},
    {Caption::AddedInvestment, 4920, 7320, 1455}, {Figure::AddedInvestment, 6720, 7320, 855},
        {Figure::AddedMachines, 7800, 7320, 855},
    {Caption::NextCapacity, 4920, 8040, 1455}, {Figure::NextCapital, 6720, 8040, 855},
        {Figure::NextCapacity, 7800, 8040, 855},
    {Caption::CapacityUse, 4920, 8640, 2175}, {Figure::CapacityUse, 7560, 8640, 735},
        {Caption::CapacityUsePercent, 8400, 8640, 255},
    {Caption::UnitCost, 4920, 9000, 2535}, {Figure::UnitCost, 7680, 9000, 735},
    {Caption::StaffNeeded, 4920, 9360, 2055}, {Figure::StaffNeeded, 7680, 9360, 735},
    // Bank conditions.
    {Caption::MainRate, 480, 8040, 1695}, {Figure::MainRate, 2880, 8040, 495},
        {Caption::MainRatePercent, 3480, 8040, 255},
    {Caption::MainLoanLimit, 480, 8400, 1695}, {Figure::MainLoanLimit, 2760, 8400, 615},
    {Caption::ExtraRate, 480, 8760, 1695}, {Figure::ExtraRate, 2880, 8760, 495},
        {Caption::ExtraRatePercent, 3480, 8760, 255},
    {Caption::ExtraLoanLimit, 480, 9120, 1695}, {Figure::ExtraLoanLimit, 2760, 9120, 615},
    {Caption::TaxRate, 480, 9480, 2055}, {Figure::TaxRate, 2880, 9480, 495},
        {Caption::TaxRatePercent, 3480, 9480, 255},
};
// clang-format on
static_assert(std::size(kReportLabels) == 84);

// Horizontal one-pixel lines in dark yellow, each under a report line.
struct RuleRow {
    int rule;  // Linen
    int fromX, toX, y;
};

// clang-format off
inline constexpr RuleRow kRules[] = {
    {1, 480, 4560, 960},   // the profit-and-loss heading
    {2, 3120, 4560, 2040},  // cost of goods sold
    {3, 5280, 8640, 2400},  // the decisions echo
    {4, 7560, 8640, 3840},  // capital investments
    {5, 5280, 8640, 4560},  // total assets
    {6, 3120, 4560, 4920},  // bank interest
    {9, 3120, 4560, 6000},  // profit tax
    {10, 7560, 8640, 6000}, // capital
    {7, 480, 4560, 6720},   // the profit-and-loss column
    {8, 4920, 8640, 6720},  // the balance column
    {13, 480, 4560, 7800},  // the orders-and-stock block
    {12, 6720, 8640, 7800}, // additional investment
    {11, 4920, 8640, 8520}, // capacity next period
};
// clang-format on
static_assert(std::size(kRules) == 13);

// What Reset empties after the boxes, in this order: the results the period
// report writes and the rating estimate.
// clang-format off
inline constexpr Figure kResetOrder[] = {
    Figure::Revenue, Figure::CostOfSales, Figure::GrossIncome, Figure::Marketing, Figure::Research, Figure::Depreciation,
    Figure::FiringPenalty, Figure::StorageCost, Figure::BankInterest, Figure::ProfitBeforeTax, Figure::ProfitTax,
    Figure::NetProfit, Figure::MainRate, Figure::MainLoanLimit, Figure::ExtraRate, Figure::ExtraLoanLimit, Figure::TaxRate,
    Figure::OrdersReceived, Figure::StockOnHand, Figure::PriceEcho, Figure::ProductionEcho, Figure::MarketingEcho,
    Figure::InvestmentEcho, Figure::ResearchEcho, Figure::Cash, Figure::StockValue, Figure::CapitalInvestment,
    Figure::TotalAssets, Figure::Loans, Figure::AccumulatedProfit, Figure::Capital, Figure::LiabilitiesAndCapital,
    Figure::FullCapacityMoney, Figure::FullCapacityUnits, Figure::AddedInvestment, Figure::AddedMachines,
    Figure::NextCapital, Figure::NextCapacity, Figure::CapacityUse, Figure::UnitCost, Figure::StaffNeeded,
    Figure::RatingEstimate,
};
// clang-format on
static_assert(std::size(kResetOrder) == kReportFigures.size() + 1);

// The highest label number the tables name: the window's array of labels
// is this big and one more.
inline constexpr int kHighestLabel = [] {
    int highest = 0;
    for (const ReportLabelRow& row : kReportLabels) highest = std::max(highest, row.label.number);
    for (const FieldRow& row : kFieldMap) highest = std::max(highest, row.label);
    for (const LabelRow& row : kLabels) highest = std::max(highest, row.label.number);
    return highest;
}();
static_assert(kHighestFigure <= kHighestLabel, "a result the calculations write has no label");

// Every result the report writes, and only those, is a report label, and
// Reset empties each of them.
static_assert([] {
    for (const Figure figure : kReportFigures) {
        bool laidOut = false, reset = false;
        for (const ReportLabelRow& row : kReportLabels) laidOut = laidOut || row.label.number == Number(figure);
        for (const Figure r : kResetOrder) reset = reset || r == figure;
        if (!laidOut || !reset) return false;
    }
    return true;
}());

}  // namespace planner
