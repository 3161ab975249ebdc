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
    Row caption;
    std::array<Line, 2> figures;  // the second is Line::None on a line of one figure
    Row suffix = Row::None;       // the "%" sign, where there is one
};

inline constexpr ReportLine kReportLines[] = {
    // Profit and loss.
    {Row::Revenue, {Line::Revenue}},
    {Row::CostOfSales, {Line::CostOfSales}},
    {Row::GrossIncome, {Line::GrossIncome}},
    {Row::Marketing, {Line::Marketing}},
    {Row::Research, {Line::Research}},
    {Row::Depreciation, {Line::Depreciation}},
    {Row::FiringPenalty, {Line::FiringPenalty}},
    {Row::StorageCost, {Line::StorageCost}},
    {Row::BankInterest, {Line::BankInterest}},
    {Row::ProfitBeforeTax, {Line::ProfitBeforeTax}},
    {Row::ProfitTax, {Line::ProfitTax}},
    {Row::NetProfit, {Line::NetProfit}},
    // The decisions echo.
    {Row::PriceEcho, {Line::PriceEcho}},
    {Row::ProductionEcho, {Line::ProductionEcho}},
    {Row::MarketingEcho, {Line::MarketingEcho}},
    {Row::InvestmentEcho, {Line::InvestmentEcho}},
    {Row::ResearchEcho, {Line::ResearchEcho}},
    // The balance.
    {Row::Cash, {Line::Cash}},
    {Row::StockValue, {Line::StockValue}},
    {Row::CapitalInvestment, {Line::CapitalInvestment}},
    {Row::TotalAssets, {Line::TotalAssets}},
    {Row::Loans, {Line::Loans}},
    {Row::AccumulatedProfit, {Line::AccumulatedProfit}},
    {Row::Capital, {Line::Capital}},
    {Row::LiabilitiesAndCapital, {Line::LiabilitiesAndCapital}},
    // Orders and stock.
    {Row::OrdersReceived, {Line::OrdersReceived}},
    {Row::StockOnHand, {Line::StockOnHand}},
    // Production.
    {Row::FullCapacity, {Line::FullCapacityMoney, Line::FullCapacityUnits}},
    {Row::AddedInvestment, {Line::AddedInvestment, Line::AddedMachines}},
    {Row::NextCapacity, {Line::NextCapital, Line::NextCapacity}},
    {Row::CapacityUse, {Line::CapacityUse}, Row::CapacityUsePercent},
    {Row::UnitCost, {Line::UnitCost}},
    {Row::StaffNeeded, {Line::StaffNeeded}},
    // Bank conditions.
    {Row::MainRate, {Line::MainRate}, Row::MainRatePercent},
    {Row::MainLoanLimit, {Line::MainLoanLimit}},
    {Row::ExtraRate, {Line::ExtraRate}, Row::ExtraRatePercent},
    {Row::ExtraLoanLimit, {Line::ExtraLoanLimit}},
    {Row::TaxRate, {Line::TaxRate}, Row::TaxRatePercent},
};

// Every figure of the report, line by line.
inline constexpr auto kReportResults = [] {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const ReportLine& line : kReportLines) n += line.figures[1] == Line::None ? 1 : 2;
        return n;
    }();
    std::array<Line, count> results{};
    std::size_t i = 0;
    for (const ReportLine& line : kReportLines) {
        for (const Line figure : line.figures) {
            if (figure != Line::None) results[i++] = figure;
        }
    }
    return results;
}();
static_assert(kReportResults.size() == 41);

// The highest number of a result label: the report's and the rating
// estimate's.
inline constexpr int kHighestLine = [] {
    int highest = Number(Line::RatingEstimate);
    for (const Line line : kReportResults) highest = std::max(highest, Number(line));
    return highest;
}();

// The line a figure belongs to.
constexpr const ReportLine* LineOf(Line figure) {
    for (const ReportLine& line : kReportLines) {
        if (line.figures[0] == figure || line.figures[1] == figure) return &line;
    }
    return nullptr;
}

}  // namespace planner
