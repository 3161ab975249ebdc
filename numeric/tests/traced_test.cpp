// Values that remember their inputs: every operation carries the union of
// its operands' inputs, and a fault names them, a zero divisor's first.
#include "numeric/traced.h"

#include <gtest/gtest.h>

#include <vector>

namespace numeric {
namespace {

std::vector<int> Inputs(Sources sources) {
    std::vector<int> inputs;
    sources.ForEach([&](int input) { inputs.push_back(input); });
    return inputs;
}

Traced<double> Input(double value, int input) { return {value, Sources::Of(input)}; }

TEST(Traced, AResultRemembersTheInputsOfEveryOperand) {
    const Traced<CalcValue> sum = Add(DoubleValue(Input(2, 3)), Multiply(DoubleValue(Input(4, 1)), Int16Value(5)));
    EXPECT_EQ(ToNumber(sum.value), 22);
    EXPECT_EQ(Inputs(sum.from), (std::vector<int>{1, 3}));
    const Traced<double> chain = Complete((Expr(Input(1, 7)) + Input(2, 2)) * 10);
    EXPECT_EQ(chain.value, 30);
    EXPECT_EQ(Inputs(chain.from), (std::vector<int>{2, 7}));
    // A comparison decides from its operands' inputs.
    EXPECT_EQ(Inputs((Input(1, 4) > Input(2, 9)).from), (std::vector<int>{4, 9}));
}

// The fault a chain raises: its kind and the inputs it names, first and rest.
struct ChainFault {
    FaultKind kind;
    std::vector<int> first, rest;
};

ChainFault FaultOf(const TracedExpr& e) {
    try {
        Complete(e);
    } catch (const TracedError& error) {
        return {error.kind(), Inputs(error.first()), Inputs(error.rest())};
    }
    ADD_FAILURE() << "no fault";
    return {};
}

TEST(Traced, AChainThatDividesByZeroNamesThatDivisorFirst) {
    // (a + b) / (c - d) / e with c = d: the divisor c - d comes first, the
    // later divisor e among the rest.
    const ChainFault fault =
        FaultOf((Expr(Input(1, 1)) + Input(2, 2)) / (Expr(Input(5, 3)) - Input(5, 4)) / Input(0, 5));
    EXPECT_EQ(fault.kind, FaultKind::DivisionByZero);
    EXPECT_EQ(fault.first, (std::vector<int>{3, 4}));
    EXPECT_EQ(fault.rest, (std::vector<int>{1, 2, 5}));
    // 0 / 0 is an overflow and has no divisor to name first.
    const ChainFault invalid = FaultOf(Expr(Input(0, 1)) / Input(0, 2));
    EXPECT_EQ(invalid.kind, FaultKind::Overflow);
    EXPECT_TRUE(invalid.first.empty());
    EXPECT_EQ(invalid.rest, (std::vector<int>{1, 2}));
}

// Found without throwing, a fault names the same inputs, part by part.
TEST(Traced, ACheckedChainNamesWhatTheRaisedFaultNames) {
    const TracedExpr chains[] = {
        (Expr(Input(1, 1)) + Input(2, 2)) / (Expr(Input(5, 3)) - Input(5, 4)) / Input(0, 5),
        Expr(Input(0, 1)) / Input(0, 2),
        Expr(Input(1e300, 6)) * Input(1e300, 7),
    };
    for (const TracedExpr& chain : chains) {
        const CheckedTraced<double> checked = CheckedComplete(chain);
        ASSERT_TRUE(checked.fault.has_value());
        const ChainFault raised = FaultOf(chain);
        EXPECT_EQ(checked.fault->kind(), raised.kind);
        EXPECT_EQ(Inputs(checked.fault->first()), raised.first);
        EXPECT_EQ(Inputs(checked.fault->rest()), raised.rest);
    }
    EXPECT_EQ(Inputs(CheckedComplete(chains[0]).fault->first()), (std::vector<int>{3, 4}));
    const CheckedTraced<double> passed = CheckedComplete(Expr(Input(3, 1)) * Input(2, 4));
    EXPECT_FALSE(passed.fault.has_value());
    EXPECT_EQ(passed.value.value, 6);
    EXPECT_EQ(Inputs(passed.value.from), (std::vector<int>{1, 4}));

    // An estimate beyond 32 bits names the inputs it came from.
    const CheckedTraced<std::int32_t> wide = CheckedToInt32(Input(3e9, 9).With(Sources::Of(2)));
    ASSERT_TRUE(wide.fault.has_value());
    EXPECT_EQ(wide.fault->kind(), FaultKind::Overflow);
    EXPECT_TRUE(wide.fault->first().IsEmpty());
    EXPECT_EQ(Inputs(wide.fault->rest()), (std::vector<int>{2, 9}));
    EXPECT_EQ(CheckedToInt32(Input(7.5, 9)).value.value, 8);
    // An input beyond the double range, read checked.
    const CheckedTraced<double> read = CheckedReadInput("1e999", 8);
    ASSERT_TRUE(read.fault.has_value());
    EXPECT_EQ(Inputs(read.fault->all()), (std::vector<int>{8}));
}

TEST(Traced, AValueDividedByZeroNamesTheDivisorFirst) {
    try {
        Divide(DoubleValue(Input(6, 2)), Subtract(DoubleValue(Input(3, 5)), DoubleValue(Input(3, 1))));
        ADD_FAILURE() << "no fault";
    } catch (const TracedError& e) {
        EXPECT_EQ(e.kind(), FaultKind::DivisionByZero);
        EXPECT_EQ(Inputs(e.first()), (std::vector<int>{1, 5}));
        EXPECT_EQ(Inputs(e.rest()), (std::vector<int>{2}));
    }
}

TEST(Traced, AnInputBeyondTheDoubleRangeNamesItself) {
    try {
        ReadInput("1e999", 8);
        ADD_FAILURE() << "no fault";
    } catch (const TracedError& e) {
        EXPECT_EQ(e.kind(), FaultKind::Overflow);
        EXPECT_EQ(Inputs(e.all()), (std::vector<int>{8}));
    }
}

}  // namespace
}  // namespace numeric
