// The report area Frame1 "Отчёт" as tables: its labels, its lines and the
// order in which Reset empties the results. Places are in twips relative to
// Frame1; labels go by their names (planner_names.h), lines by number.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

#include "planner/sheet/names.h"
#include "planner/sheet/report_lines.h"
#include "planner/window/window_layout.h"

namespace planner_layout {

using planner::Line;
using planner::Row;

inline constexpr int kReportFrame = 1;

// Every report label is this high; a result stands on its caption's top.
inline constexpr int kReportLabelHeight = 255;

struct ReportLabelRow {
    planner::LabelId label;
    int left, top, width;
    const char* caption = "";  // none: a result that a calculation writes
};

// A label without a caption is a result, "%" a unit suffix; both stand
// right-aligned against what they follow.
constexpr LabelLook ReportLook(std::string_view caption) {
    if (caption.empty()) return LabelLook::ReportResult;
    if (caption == "%") return LabelLook::UnitSuffix;
    return LabelLook::ReportCaption;
}

inline constexpr ReportLabelRow kReportLabels[] = {
    // Profit and loss.
    {Row::ProfitAndLossHeading, 480, 480, 2295, "Отчёт о прибыли и убытках :"},
    {Row::Revenue, 480, 1200, 1455, "Выручка"}, {Line::Revenue, 3240, 1200, 1095},
    {Row::CostOfSales, 480, 1560, 1455, "СППТ"}, {Line::CostOfSales, 3240, 1560, 1095},
    {Row::GrossIncome, 480, 2280, 1455, "Валовый доход"}, {Line::GrossIncome, 3240, 2280, 1095},
    {Row::Marketing, 480, 2640, 1455, "Маркетинг"}, {Line::Marketing, 3240, 2640, 1095},
    {Row::Research, 480, 3000, 1455, "НИОКР"}, {Line::Research, 3240, 3000, 1095},
    {Row::Depreciation, 480, 3360, 1455, "Амортизация"}, {Line::Depreciation, 3240, 3360, 1095},
    {Row::FiringPenalty, 480, 3720, 1815, "Штраф за увольнения"}, {Line::FiringPenalty, 3240, 3720, 1095},
    {Row::StorageCost, 480, 4080, 1695, "Стоимость хранения"}, {Line::StorageCost, 3240, 4080, 1095},
    {Row::BankInterest, 480, 4440, 1695, "Банковский процент"}, {Line::BankInterest, 3240, 4440, 1095},
    {Row::ProfitBeforeTax, 480, 5160, 1695, "Прибыль до налога"}, {Line::ProfitBeforeTax, 3240, 5160, 1095},
    {Row::ProfitTax, 480, 5520, 1695, "Налог"}, {Line::ProfitTax, 3240, 5520, 1095},
    {Row::NetProfit, 480, 6240, 1695, "Чистая прибыль"}, {Line::NetProfit, 3240, 6240, 1095},
    // The decisions echo.
    {Row::PriceEcho, 5280, 480, 1335, "Цена"}, {Line::PriceEcho, 7320, 480, 855},
    {Row::ProductionEcho, 5280, 840, 1335, "Производство"}, {Line::ProductionEcho, 7320, 840, 855},
    {Row::MarketingEcho, 5280, 1200, 1335, "Маркетинг"}, {Line::MarketingEcho, 7320, 1200, 855},
    {Row::InvestmentEcho, 5280, 1560, 1335, "Инвестиции"}, {Line::InvestmentEcho, 7320, 1560, 855},
    {Row::ResearchEcho, 5280, 1920, 1335, "НИОКР"}, {Line::ResearchEcho, 7320, 1920, 855},
    // The balance.
    {Row::Cash, 5280, 2640, 1575, "Наличные средства"}, {Line::Cash, 7800, 2640, 855},
    {Row::StockValue, 5280, 3000, 1575, "На складе"}, {Line::StockValue, 7800, 3000, 855},
    {Row::CapitalInvestment, 5280, 3360, 1575, "Капвложения"}, {Line::CapitalInvestment, 7800, 3360, 855},
    {Row::TotalAssets, 5280, 4080, 1575, "Суммарный актив"}, {Line::TotalAssets, 7800, 4080, 855},
    {Row::Loans, 5280, 4800, 1575, "Займы"}, {Line::Loans, 7800, 4800, 855},
    {Row::AccumulatedProfit, 5280, 5160, 1815, "Накопленная прибыль"}, {Line::AccumulatedProfit, 7800, 5160, 855},
    {Row::Capital, 5280, 5520, 1815, "Капитал"}, {Line::Capital, 7800, 5520, 855},
    {Row::LiabilitiesAndCapital, 5280, 6240, 1815, "Обязат-ва + капитал"},
        {Line::LiabilitiesAndCapital, 7800, 6240, 855},
    // Orders and stock.
    {Row::OrdersReceived, 480, 6960, 1695, "Получено заказов"}, {Line::OrdersReceived, 3240, 6960, 1095},
    {Row::StockOnHand, 480, 7320, 1695, "На складе"}, {Line::StockOnHand, 3240, 7320, 1095},
    // Production: money at 6720, capacity units at 7800.
    {Row::FullCapacity, 4920, 6960, 1455, "Полная мощность"}, {Line::FullCapacityMoney, 6720, 6960, 855},
        {Line::FullCapacityUnits, 7800, 6960, 855},
    {Row::AddedInvestment, 4920, 7320, 1455, "Доп. вложения"}, {Line::AddedInvestment, 6720, 7320, 855},
        {Line::AddedMachines, 7800, 7320, 855},
    {Row::NextCapacity, 4920, 8040, 1455, "Мощность сл. пер."}, {Line::NextCapital, 6720, 8040, 855},
        {Line::NextCapacity, 7800, 8040, 855},
    {Row::CapacityUse, 4920, 8640, 2175, "Использование мощности"}, {Line::CapacityUse, 7560, 8640, 735},
        {Row::CapacityUsePercent, 8400, 8640, 255, "%"},
    {Row::UnitCost, 4920, 9000, 2535, "Ст. производства ед. продукции"}, {Line::UnitCost, 7680, 9000, 735},
    {Row::StaffNeeded, 4920, 9360, 2055, "Занято в производстве"}, {Line::StaffNeeded, 7680, 9360, 735},
    // Bank conditions.
    {Row::MainRate, 480, 8040, 1695, "Банк. ставка (осн)"}, {Line::MainRate, 2880, 8040, 495},
        {Row::MainRatePercent, 3480, 8040, 255, "%"},
    {Row::MainLoanLimit, 480, 8400, 1695, "Предел займа (осн)"}, {Line::MainLoanLimit, 2760, 8400, 615},
    {Row::ExtraRate, 480, 8760, 1695, "Банк. ставка (экс)"}, {Line::ExtraRate, 2880, 8760, 495},
        {Row::ExtraRatePercent, 3480, 8760, 255, "%"},
    {Row::ExtraLoanLimit, 480, 9120, 1695, "Предел займа (экс)"}, {Line::ExtraLoanLimit, 2760, 9120, 615},
    {Row::TaxRate, 480, 9480, 2055, "Ставка налога на прибыль"}, {Line::TaxRate, 2880, 9480, 495},
        {Row::TaxRatePercent, 3480, 9480, 255, "%"},
};
static_assert(std::size(kReportLabels) == 84);

// Horizontal one-pixel lines in dark yellow, each under a report line.
struct LineRow {
    int line;
    int fromX, toX, y;
};

inline constexpr LineRow kLines[] = {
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
static_assert(std::size(kLines) == 13);

// What Reset empties after the boxes, in this order: the results the period
// report writes and the rating estimate.
inline constexpr planner::Line kResetOrder[] = {
    Line::Revenue, Line::CostOfSales, Line::GrossIncome, Line::Marketing, Line::Research, Line::Depreciation,
    Line::FiringPenalty, Line::StorageCost, Line::BankInterest, Line::ProfitBeforeTax, Line::ProfitTax,
    Line::NetProfit, Line::MainRate, Line::MainLoanLimit, Line::ExtraRate, Line::ExtraLoanLimit, Line::TaxRate,
    Line::OrdersReceived, Line::StockOnHand, Line::PriceEcho, Line::ProductionEcho, Line::MarketingEcho,
    Line::InvestmentEcho, Line::ResearchEcho, Line::Cash, Line::StockValue, Line::CapitalInvestment,
    Line::TotalAssets, Line::Loans, Line::AccumulatedProfit, Line::Capital, Line::LiabilitiesAndCapital,
    Line::FullCapacityMoney, Line::FullCapacityUnits, Line::AddedInvestment, Line::AddedMachines,
    Line::NextCapital, Line::NextCapacity, Line::CapacityUse, Line::UnitCost, Line::StaffNeeded,
    Line::RatingEstimate,
};
static_assert(std::size(kResetOrder) == planner::kReportResults.size() + 1);

// The highest label number the tables name: the window's array of labels
// is this big and one more.
inline constexpr int kHighestLabel = [] {
    int highest = 0;
    for (const ReportLabelRow& row : kReportLabels) highest = std::max(highest, row.label.number);
    for (const FieldRow& row : kFieldMap) highest = std::max(highest, row.label);
    for (const LabelRow& row : kLabels) highest = std::max(highest, row.label.number);
    return highest;
}();
static_assert(planner::kHighestLine <= kHighestLabel, "a result the calculations write has no label");

// Report lines whose captions are the same text, told apart in the fault
// message by the block of the report they stand in.
struct SameCaptionRow {
    planner::Row caption;
    const char* block;
};
inline constexpr SameCaptionRow kSameCaptionBlocks[] = {
    {planner::Row::MarketingEcho, "решения"},  {planner::Row::Marketing, "прибыль и убытки"},
    {planner::Row::ResearchEcho, "решения"},   {planner::Row::Research, "прибыль и убытки"},
    {planner::Row::StockValue, "баланс"},      {planner::Row::StockOnHand, "заказы и склад"},
};

// The caption of a report label, "" for a result.
constexpr std::string_view ReportCaption(planner::LabelId label) {
    for (const ReportLabelRow& row : kReportLabels) {
        if (row.label.number == label.number) return row.caption;
    }
    return {};
}

// The caption of a fixed label of the report or of the rating panel.
constexpr std::string_view FixedCaption(planner::LabelId label) {
    const std::string_view caption = ReportCaption(label);
    if (!caption.empty()) return caption;
    for (const LabelRow& row : kLabels) {
        if (row.label.number == label.number) return row.caption;
    }
    return {};
}

// The block a line caption that another line shares is told apart by, or
// null for a caption of its own.
constexpr const char* SameCaptionBlock(planner::Row caption) {
    for (const SameCaptionRow& row : kSameCaptionBlocks) {
        if (row.caption == caption) return row.block;
    }
    return nullptr;
}

// Every line caption that another line shares has its block.
static_assert([] {
    for (const planner::ReportLine& a : planner::kReportLines) {
        for (const planner::ReportLine& b : planner::kReportLines) {
            if (a.caption != b.caption && ReportCaption(a.caption) == ReportCaption(b.caption) &&
                SameCaptionBlock(a.caption) == nullptr) {
                return false;
            }
        }
    }
    return true;
}());

// Every result the report writes, and only those, is a report label, and
// Reset empties each of them.
static_assert([] {
    for (const planner::Line line : planner::kReportResults) {
        bool laidOut = false, reset = false;
        for (const ReportLabelRow& row : kReportLabels) laidOut = laidOut || row.label.number == planner::Number(line);
        for (const planner::Line r : kResetOrder) reset = reset || r == line;
        if (!laidOut || !reset || !ReportCaption(line).empty()) return false;
    }
    return true;
}());

}  // namespace planner_layout
