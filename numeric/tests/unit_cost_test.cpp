#include "numeric/unit_cost.h"

#include <gtest/gtest.h>

#include "numeric/number_text.h"

namespace numeric {
namespace {

struct UnitCostCase {
    double firms, capacity, production;
    const char* capacityUse;
    const char* unitCost;
};

class ComputeUnitCostGives : public testing::TestWithParam<UnitCostCase> {};
TEST_P(ComputeUnitCostGives, TheWorkedFigures) {
    const UnitCostCase& c = GetParam();
    Currency use{}, cost{};
    ComputeUnitCost(DoubleValue(c.firms), DoubleValue(c.capacity), DoubleValue(c.production), use, cost);
    EXPECT_EQ(FormatCurrency(use, "."), c.capacityUse);
    EXPECT_EQ(FormatCurrency(cost, "."), c.unitCost);
}
// 145 applies below 80 %, 72 at 80 % and above.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeUnitCostGives,
    testing::Values(UnitCostCase{6, 1000, 700, "70", "14.1897"}, UnitCostCase{6, 1000, 900, "90", "14.8889"},
                    UnitCostCase{6, 1000, 800, "80", "13.5"}, UnitCostCase{5, 1200, 1000, "83.3333", "13.6543"},
                    UnitCostCase{6, 1000, 0, "0", "57.6379"}, UnitCostCase{3, 2, 2, "100", "10508.5556"},
                    UnitCostCase{6, 1000, 800.0004, "80", "13.5"}, UnitCostCase{6, 1000, 799.9996, "80", "13.5"},
                    UnitCostCase{6, 1000, 800.0006, "80.0001", "13.5"},
                    UnitCostCase{3.8181818181818183, 750, 600, "80", "25"},
                    UnitCostCase{6, -1000, 700, "-70", "147.6724"}));

TEST(ComputeUnitCost, FaultsWhatIsAlreadyStoredAndTheInputsTheFaultDependsOn) {
    constexpr UnitCostInputs kBaseCost{.firms = true, .capacity = true};
    constexpr UnitCostInputs kUtilisation{.capacity = true, .production = true};
    constexpr UnitCostInputs kAll{.firms = true, .capacity = true, .production = true};
    struct FaultCase {
        double firms, capacity, production;
        FaultKind fault;
        bool capacityUseStored;
        UnitCostInputs inputs;
    };
    for (const FaultCase& c : {FaultCase{0, 1000, 700, FaultKind::DivisionByZero, false, kBaseCost},
                               FaultCase{6, 0, 700, FaultKind::DivisionByZero, false, kBaseCost},
                               FaultCase{1e-200, 1e-200, 1, FaultKind::Overflow, false, kBaseCost},
                               FaultCase{6, 1, 1e20, FaultKind::Overflow, false, kUtilisation},
                               FaultCase{6, 1, -9223372036854.7, FaultKind::Overflow, true, kUtilisation},
                               FaultCase{1e-6, 1e-5, 1e-10, FaultKind::Overflow, true, kAll}}) {
        Currency use = Currency::FromCount(11), cost = Currency::FromCount(22);
        try {
            ComputeUnitCost(DoubleValue(c.firms), DoubleValue(c.capacity), DoubleValue(c.production), use, cost);
            ADD_FAILURE() << c.firms << ' ' << c.capacity << ' ' << c.production;
        } catch (const UnitCostError& e) {
            EXPECT_EQ(e.kind(), c.fault);
            EXPECT_EQ(e.inputs(), c.inputs) << c.firms << ' ' << c.capacity << ' ' << c.production;
        }
        EXPECT_EQ(use.count != 11, c.capacityUseStored);
        EXPECT_EQ(cost.count, 22);
    }
}

}  // namespace
}  // namespace numeric
