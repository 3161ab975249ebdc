// The planner window's form-level values: zero when the window is created,
// kept from click to click, untouched by Reset. Charges are held as positive
// amounts; FiringPenalty holds the negative number read back from its line.
#pragma once

#include <cstdint>

#include "numeric/calc_value.h"

namespace planner {

struct FormValues {
    std::int32_t CostOfSales = 0;
    numeric::Currency UnitCost{};
    numeric::Currency CapacityUse{};
    std::int16_t StaffNeeded = 0;
    std::int32_t BankInterest = 0;
    std::int32_t ProfitBeforeTax = 0;
    std::int32_t MarketingCharge = 0;
    std::int32_t ResearchCharge = 0;
    std::int32_t GrossIncome = 0;
    std::int32_t Depreciation = 0;
    std::int32_t FiringPenalty = 0;
    std::int32_t ProfitTax = 0;
    std::int32_t StorageCharge = 0;
    std::int32_t RifValue = 0;
    std::int32_t StockValue = 0;
    std::int32_t StockValueCalc = 0;

    friend bool operator==(const FormValues&, const FormValues&) = default;
};

}  // namespace planner
