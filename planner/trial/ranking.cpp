/*
 * Gives each figure its better direction and applies a direction to exact decimals, either to pick
 * the best places or to order them. The caller passes the direction in, so BetterOf is not
 * consulted by the other two. Both go through Before, which treats Neither as Higher.
 */
#include "planner/trial/ranking.h"

#include <algorithm>
#include <numeric>

namespace planner {

Better BetterOf(Figure figure) {
    switch (figure) {
        case Figure::Revenue:
        case Figure::GrossIncome:
        case Figure::ProfitBeforeTax:
        case Figure::NetProfit:
        case Figure::Cash:
        case Figure::TotalAssets:
        case Figure::AccumulatedProfit:
        case Figure::Capital:
        case Figure::LiabilitiesAndCapital:
        case Figure::OrdersReceived:
        case Figure::FullCapacityMoney:
        case Figure::FullCapacityUnits:
        case Figure::NextCapital:
        case Figure::NextCapacity:
        case Figure::CapacityUse:
        case Figure::MainLoanLimit:
        case Figure::ExtraLoanLimit:
        case Figure::LoanHeadroom:
        case Figure::RatingEstimate: return Better::Higher;
        case Figure::CostOfSales:
        case Figure::FiringPenalty:
        case Figure::StorageCost:
        case Figure::BankInterest:
        case Figure::ProfitTax:
        case Figure::StockValue:
        case Figure::Loans:
        case Figure::StockOnHand:
        case Figure::UnitCost:
        case Figure::MainRate:
        case Figure::ExtraRate:
        case Figure::TaxRate: return Better::Lower;
        // A figure not listed above falls here without any warning, so a new one needs its own
        // case to get a direction.
        default: return Better::Neither;
    }
}

namespace {

// Whether a is better than b, the way given.
bool Before(const Decimal& a, const Decimal& b, Better better) {
    return better == Better::Lower ? Compare(a, b) < 0 : Compare(a, b) > 0;
}

}  // namespace

std::vector<std::size_t> BestPlaces(std::span<const std::optional<Decimal>> values, Better better) {
    std::vector<std::size_t> best;
    const Decimal* bestValue = nullptr;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!values[i]) continue;
        if (bestValue == nullptr || Before(*values[i], *bestValue, better)) {
            // A strictly better value drops all places gathered so far. With Higher, the values 3,
            // none, 5, 5 give {0}, then {2}, then {2, 3}.
            best.assign(1, i);
            bestValue = &*values[i];
        } else if (Compare(*values[i], *bestValue) == 0) {
            best.push_back(i);
        }
    }
    return best;
}

std::vector<std::size_t> RankedOrder(std::span<const std::optional<Decimal>> values, Better better, bool reversed) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (order.size() < 2) return order;
    std::stable_sort(order.begin() + 1, order.end(), [&](std::size_t a, std::size_t b) {
        // Tested before `reversed` is looked at, which keeps places without a number last both
        // ways; two such places count as equal.
        if (!values[a] || !values[b]) return values[a].has_value() && !values[b].has_value();
        // Reversing swaps the arguments instead of negating the result, so equal values still come
        // neither before the other, as the sort requires. With Higher, places 1 to 4 holding 4,
        // none, 9, 4 give 0, 3, 1, 4, 2, and reversed 0, 1, 4, 3, 2.
        return reversed ? Before(*values[b], *values[a], better) : Before(*values[a], *values[b], better);
    });
    return order;
}

}  // namespace planner
