// The worked example of the period report, for the sheet's tests and the
// window's alike: the boxes Text1 to Text24 as typed, and what the report
// writes from them, in the order of the steps. The figures are worked out
// by hand from the report's formulas: UnitCost exactly 25 at a utilisation
// of exactly 80 %. Then the rating estimate's four boxes as typed, and its
// worked example. No Qt and no test framework, so that any program can
// type it.
#pragma once

#include "planner/sheet/names.h"

namespace planner {

struct BoxText {
    Box box;
    const char* text;
};

struct FigureText {
    Figure figure;
    const char* text;
};

// clang-format off
inline constexpr BoxText kWorkedExampleBoxes[] = {
    {Box::Firms, "3.8181818181818183"},
    {Box::Capacity, "750"},
    {Box::Price, "50"},
    {Box::Production, "600"},
    {Box::Marketing, "3000"},
    {Box::Investment, "3000"},
    {Box::Research, "2000"},
    {Box::ExpectedSales, "650"},
    {Box::MainRate, "11"},
    {Box::MainLoanLimit, "10000"},
    {Box::ExtraRate, "19"},
    {Box::ExtraLoanLimit, "5000"},
    {Box::TaxRate, "20"},
    {Box::StoredUnits, "100"},
    {Box::StoredValue, "2000"},
    {Box::Cash, "20000"},
    {Box::CapitalInvestment, "20000"},
    {Box::Loans, "5000"},
    {Box::AccumulatedProfit, "7000"},
    {Box::Capital, "30000"},
    {Box::StorageCost, "4"},
    {Box::DismissalPenalty, "100"},
    {Box::StaffEmployed, "91"},
    {Box::MachineCost, "100"},
};

// Each figure written once, in the order of the steps (the numbers).
inline constexpr FigureText kWorkedExampleFigures[] = {
    {Figure::FullCapacityUnits, "750"},       // 1
    {Figure::FullCapacityMoney, "75000"},     // 2
    {Figure::PriceEcho, "50"},                // 3
    {Figure::ProductionEcho, "600"},          // 4
    {Figure::MarketingEcho, "3000"},          // 5
    {Figure::InvestmentEcho, "3000"},         // 6
    {Figure::ResearchEcho, "2000"},           // 7
    {Figure::Revenue, "32500"},               // 8
    {Figure::Marketing, "-3000"},             // 9
    {Figure::Research, "-2000"},              // 10
    {Figure::OrdersReceived, "650"},          // 11
    {Figure::MainRate, "11"},                 // 12
    {Figure::MainLoanLimit, "10000"},         // 13
    {Figure::ExtraRate, "19"},                // 14
    {Figure::ExtraLoanLimit, "5000"},         // 15
    {Figure::TaxRate, "20"},                  // 16
    {Figure::Capital, "30000"},               // 17
    {Figure::Depreciation, "-1000"},          // 18
    {Figure::CapacityUse, "80"},              // 19
    {Figure::UnitCost, "25"},                 // 19
    {Figure::StockOnHand, "50"},              // 21
    {Figure::StorageCost, "-200"},            // 22
    {Figure::CostOfSales, "-16001"},          // 26
    {Figure::GrossIncome, "16499"},           // 27
    {Figure::AddedMachines, "20"},            // 28
    {Figure::AddedInvestment, "2000"},        // 29
    {Figure::NextCapital, "22000"},           // 30
    {Figure::NextCapacity, "770"},            // 31
    {Figure::StaffNeeded, "85"},              // 34
    {Figure::FiringPenalty, "-600"},          // 35
    {Figure::Loans, "7600"},                  // 41
    {Figure::BankInterest, "-228"},           // 42
    {Figure::ProfitBeforeTax, "9471"},        // 43
    {Figure::ProfitTax, "-1894"},             // 44
    {Figure::NetProfit, "7577"},              // 44
    {Figure::Cash, "29178"},                  // 45
    {Figure::AccumulatedProfit, "14577"},     // 46
    {Figure::StockValue, "1000"},             // 47
    {Figure::LiabilitiesAndCapital, "52178"}, // 48
    {Figure::TotalAssets, "52178"},           // 49
    {Figure::CapitalInvestment, "22000"},     // 50
};
// clang-format on

// The texts of the rating estimate's four boxes: one value, which a case
// holds and the tests' Estimate types whole.
struct RatingTexts {
    const char* accumulated;  // Text19
    const char* periodZero;   // Text25
    const char* expectedNet;  // Text26
    const char* period;       // Text27
};

// As much profit accumulated as period zero made, nothing more expected,
// in period zero: the estimate (0 + 1000) / 1000 / 1 x 50 + 40 = 90.
inline constexpr RatingTexts kWorkedExampleRating = {"1000", "1000", "0", "0"};

}  // namespace planner
