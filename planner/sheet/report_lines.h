// The lines of the period report in the order a reader reads the window,
// block by block: the profit-and-loss column, the decisions echo, the
// balance, orders and stock, production, bank conditions. Each line is its
// caption and one or two figures (the production block shows money, then
// units), and a "%" after the figure where the window shows one. The rating
// estimate is no line of the report.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "planner/sheet/names.h"

namespace planner {

// The blocks of the report, in the order a reader reads the window.
enum class Block { ProfitAndLoss, Decisions, Balance, OrdersAndStock, Production, BankConditions };

struct ReportLine {
    Block block;
    Caption caption;
    std::array<Figure, 2> figures;   // the second is Figure::None on a line of one figure
    Caption suffix = Caption::None;  // the "%" sign, where there is one
};

inline constexpr ReportLine kReportLines[] = {
    // Profit and loss.
    {Block::ProfitAndLoss, Caption::Revenue, {Figure::Revenue}},
    {Block::ProfitAndLoss, Caption::CostOfSales, {Figure::CostOfSales}},
    {Block::ProfitAndLoss, Caption::GrossIncome, {Figure::GrossIncome}},
    {Block::ProfitAndLoss, Caption::Marketing, {Figure::Marketing}},
    {Block::ProfitAndLoss, Caption::Research, {Figure::Research}},
    {Block::ProfitAndLoss, Caption::Depreciation, {Figure::Depreciation}},
    {Block::ProfitAndLoss, Caption::FiringPenalty, {Figure::FiringPenalty}},
    {Block::ProfitAndLoss, Caption::StorageCost, {Figure::StorageCost}},
    {Block::ProfitAndLoss, Caption::BankInterest, {Figure::BankInterest}},
    {Block::ProfitAndLoss, Caption::ProfitBeforeTax, {Figure::ProfitBeforeTax}},
    {Block::ProfitAndLoss, Caption::ProfitTax, {Figure::ProfitTax}},
    {Block::ProfitAndLoss, Caption::NetProfit, {Figure::NetProfit}},
    // The decisions echo.
    {Block::Decisions, Caption::PriceEcho, {Figure::PriceEcho}},
    {Block::Decisions, Caption::ProductionEcho, {Figure::ProductionEcho}},
    {Block::Decisions, Caption::MarketingEcho, {Figure::MarketingEcho}},
    {Block::Decisions, Caption::InvestmentEcho, {Figure::InvestmentEcho}},
    {Block::Decisions, Caption::ResearchEcho, {Figure::ResearchEcho}},
    // The balance.
    {Block::Balance, Caption::Cash, {Figure::Cash}},
    {Block::Balance, Caption::StockValue, {Figure::StockValue}},
    {Block::Balance, Caption::CapitalInvestment, {Figure::CapitalInvestment}},
    {Block::Balance, Caption::TotalAssets, {Figure::TotalAssets}},
    {Block::Balance, Caption::Loans, {Figure::Loans}},
    {Block::Balance, Caption::AccumulatedProfit, {Figure::AccumulatedProfit}},
    {Block::Balance, Caption::Capital, {Figure::Capital}},
    {Block::Balance, Caption::LiabilitiesAndCapital, {Figure::LiabilitiesAndCapital}},
    // Orders and stock.
    {Block::OrdersAndStock, Caption::OrdersReceived, {Figure::OrdersReceived}},
    {Block::OrdersAndStock, Caption::StockOnHand, {Figure::StockOnHand}},
    // Production.
    {Block::Production, Caption::FullCapacity, {Figure::FullCapacityMoney, Figure::FullCapacityUnits}},
    {Block::Production, Caption::AddedInvestment, {Figure::AddedInvestment, Figure::AddedMachines}},
    {Block::Production, Caption::NextCapacity, {Figure::NextCapital, Figure::NextCapacity}},
    {Block::Production, Caption::CapacityUse, {Figure::CapacityUse}, Caption::CapacityUsePercent},
    {Block::Production, Caption::UnitCost, {Figure::UnitCost}},
    {Block::Production, Caption::StaffNeeded, {Figure::StaffNeeded}},
    // Bank conditions.
    {Block::BankConditions, Caption::MainRate, {Figure::MainRate}, Caption::MainRatePercent},
    {Block::BankConditions, Caption::MainLoanLimit, {Figure::MainLoanLimit}},
    {Block::BankConditions, Caption::ExtraRate, {Figure::ExtraRate}, Caption::ExtraRatePercent},
    {Block::BankConditions, Caption::ExtraLoanLimit, {Figure::ExtraLoanLimit}},
    {Block::BankConditions, Caption::TaxRate, {Figure::TaxRate}, Caption::TaxRatePercent},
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

// The highest number of a figure: the report's, the rating estimate's and
// the trials' loan headroom.
inline constexpr int kHighestFigure = [] {
    int highest = std::max(Number(Figure::RatingEstimate), Number(Figure::LoanHeadroom));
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
