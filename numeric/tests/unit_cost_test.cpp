/*
 * Checks the unit cost model against worked figures and against the faults it can raise. One call
 * fills two currency results in order, the capacity use first and the unit cost last, so a fault
 * between them leaves the first one stored. The model runs both on plain values, which raise
 * CalcError, and on traced values, whose TracedError also names the inputs involved.
 */
#include "numeric/unit_cost.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/case_names/case_names.h"
#include "numeric/number_text.h"

namespace numeric {
namespace {

using common::NameOf;

struct UnitCostCase {
    double firms, capacity, production;
    const char* capacityUse;
    const char* unitCost;
};

class ComputeUnitCostGives : public testing::TestWithParam<UnitCostCase> {};
// The figures agree with 63000 / firms / capacity + 3 + (use - 80)^2 / 145, or / 72 from 80 % on.
// For 6, 1000 and 700 that is 10.5 + 3 + 100 / 145 = 14.1897. Use is rounded to four decimals:
// 800.0004 of 1000 shows as 80, and 800.0006 as 80.0001.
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

// The inputs the model's fault names: those of the operation that faulted,
// the divisor's first. The firms are input 1, the capacity 2, the
// production 3.
struct FaultCase {
    const char* what;
    double firms, capacity, production;
    FaultKind fault;
    // True when the fault comes after the capacity use was assigned. A production of
    // -9223372036854.7 at capacity 1 gives a use of -922337203685470, which still fits a currency,
    // but taking 80 from it does not.
    bool capacityUseStored;
    std::vector<int> first, rest;
};

std::vector<int> Inputs(Sources sources) {
    // The expected lists are in ascending order, and comparing vectors is sensitive to order.
    std::vector<int> inputs;
    sources.ForEach([&](int input) { inputs.push_back(input); });
    return inputs;
}

class ComputeUnitCostFault : public testing::TestWithParam<FaultCase> {};
TEST_P(ComputeUnitCostFault, KeepsWhatWasStoredAndNamesTheInputsOfItsOperation) {
    const FaultCase& c = GetParam();
    // The starting counts 11 and 22 are markers: a result that still holds its marker was not
    // assigned. A new case whose use comes to a count of 11, that is 0.0011, would look
    // unassigned.
    Traced<Currency> use(Currency::FromCount(11)), cost(Currency::FromCount(22));
    try {
        ComputeUnitCost(DoubleValue(Traced<double>(c.firms, Sources::Of(1))),
                        DoubleValue(Traced<double>(c.capacity, Sources::Of(2))),
                        DoubleValue(Traced<double>(c.production, Sources::Of(3))), use, cost);
        ADD_FAILURE() << "no fault";
    } catch (const TracedError& e) {
        EXPECT_EQ(e.kind(), c.fault);
        EXPECT_EQ(Inputs(e.first()), c.first);
        EXPECT_EQ(Inputs(e.rest()), c.rest);
    }
    EXPECT_EQ(use.value.count != 11, c.capacityUseStored);
    // The cost is the last result, so no fault may leave it changed.
    EXPECT_EQ(cost.value.count, 22);
}
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ComputeUnitCostFault, testing::Values(
    // 63000 / firms: the capacity has not come in yet.
    FaultCase{"no firms", 0, 1000, 700, FaultKind::DivisionByZero, false, {1}, {}},
    // (63000 / firms) / capacity: the divisor first.
    FaultCase{"no capacity", 6, 0, 700, FaultKind::DivisionByZero, false, {2}, {1}},
    FaultCase{"a base cost beyond the double range", 1e-200, 1e-200, 1, FaultKind::Overflow, false, {}, {1, 2}},
    FaultCase{"a utilisation beyond the currency range", 6, 1, 1e20, FaultKind::Overflow, false, {}, {2, 3}},
    FaultCase{"a distance from 80 beyond the currency range", 6, 1, -9223372036854.7, FaultKind::Overflow, true,
              {}, {2, 3}},
    FaultCase{"a unit cost beyond the currency range", 1e-6, 1e-5, 1e-10, FaultKind::Overflow, true, {},
              {1, 2, 3}}),
    NameOf<FaultCase>);
// clang-format on

TEST(ComputeUnitCost, OnPlainValuesKeepsTheUtilisationStoredBeforeAFault) {
    // The same use as in the traced case: it fits and is stored, then the distance from 80
    // overflows before the cost is set.
    Currency use = Currency::FromCount(11), cost = Currency::FromCount(22);
    EXPECT_THROW(ComputeUnitCost(DoubleValue(6), DoubleValue(1), DoubleValue(-9223372036854.7), use, cost), CalcError);
    EXPECT_NE(use.count, 11);
    EXPECT_EQ(cost.count, 22);
}

}  // namespace
}  // namespace numeric
