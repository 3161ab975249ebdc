// The lines of the period report in the order a reader reads the window:
// the profit-and-loss column, the decisions echo, the balance, orders and
// stock, production, bank conditions. Each line is its caption and one or
// two figures (the production block shows money, then units), and a "%"
// after the figure where the window shows one. The rating estimate is no
// line of the report.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "planner/sheet/names.h"

namespace planner {

struct ReportLine {
    Caption caption;
    std::array<Figure, 2> figures;   // the second is Figure::None on a line of one figure
    Caption suffix = Caption::None;  // the "%" sign, where there is one
};

inline constexpr ReportLine kReportLines[] = {
    // Profit and loss.
    {Caption::Revenue, {Figure::Revenue}},
    {Caption::CostOfSales, {Figure::CostOfSales}},
    {Caption::GrossIncome, {Figure::GrossIncome}},
    {Caption::Marketing, {Figure::Marketing}},
    {Caption::Research, {Figure::Research}},
    {Caption::Depreciation, {Figure::Depreciation}},
    {Caption::FiringPenalty, {Figure::FiringPenalty}},
    {Caption::StorageCost, {Figure::StorageCost}},
    {Caption::BankInterest, {Figure::BankInterest}},
    {Caption::ProfitBeforeTax, {Figure::ProfitBeforeTax}},
    {Caption::ProfitTax, {Figure::ProfitTax}},
    {Caption::NetProfit, {Figure::NetProfit}},
    // The decisions echo.
    {Caption::PriceEcho, {Figure::PriceEcho}},
    {Caption::ProductionEcho, {Figure::ProductionEcho}},
    {Caption::MarketingEcho, {Figure::MarketingEcho}},
    {Caption::InvestmentEcho, {Figure::InvestmentEcho}},
    {Caption::ResearchEcho, {Figure::ResearchEcho}},
    // The balance.
    {Caption::Cash, {Figure::Cash}},
    {Caption::StockValue, {Figure::StockValue}},
    {Caption::CapitalInvestment, {Figure::CapitalInvestment}},
    {Caption::TotalAssets, {Figure::TotalAssets}},
    {Caption::Loans, {Figure::Loans}},
    {Caption::AccumulatedProfit, {Figure::AccumulatedProfit}},
    {Caption::Capital, {Figure::Capital}},
    {Caption::LiabilitiesAndCapital, {Figure::LiabilitiesAndCapital}},
    // Orders and stock.
    {Caption::OrdersReceived, {Figure::OrdersReceived}},
    {Caption::StockOnHand, {Figure::StockOnHand}},
    // Production.
    {Caption::FullCapacity, {Figure::FullCapacityMoney, Figure::FullCapacityUnits}},
    {Caption::AddedInvestment, {Figure::AddedInvestment, Figure::AddedMachines}},
    {Caption::NextCapacity, {Figure::NextCapital, Figure::NextCapacity}},
    {Caption::CapacityUse, {Figure::CapacityUse}, Caption::CapacityUsePercent},
    {Caption::UnitCost, {Figure::UnitCost}},
    {Caption::StaffNeeded, {Figure::StaffNeeded}},
    // Bank conditions.
    {Caption::MainRate, {Figure::MainRate}, Caption::MainRatePercent},
    {Caption::MainLoanLimit, {Figure::MainLoanLimit}},
    {Caption::ExtraRate, {Figure::ExtraRate}, Caption::ExtraRatePercent},
    {Caption::ExtraLoanLimit, {Figure::ExtraLoanLimit}},
    {Caption::TaxRate, {Figure::TaxRate}, Caption::TaxRatePercent},
};

// Every figure of the report, line by line.
inline constexpr auto kReportFigures = [] {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const ReportLine& line : kReportLines) n += line.figures[1] == Figure::None ? 1 : 2;
        return n;
    }();
    std::array<Figure, count> results{};
    std::size_t i = 0;
    for (const ReportLine& line : kReportLines) {
        for (const Figure figure : line.figures) {
            if (figure != Figure::None) results[i++] = figure;
        }
    }
    return results;
}();
static_assert(kReportFigures.size() == 41);

// The highest number of a result label: the report's and the rating
// estimate's.
inline constexpr int kHighestFigure = [] {
    int highest = Number(Figure::RatingEstimate);
    for (const Figure figure : kReportFigures) highest = std::max(highest, Number(figure));
    return highest;
}();

// The line a figure belongs to.
constexpr const ReportLine* ReportLineOf(Figure figure) {
    for (const ReportLine& line : kReportLines) {
        if (line.figures[0] == figure || line.figures[1] == figure) return &line;
    }
    return nullptr;
}

}  // namespace planner
