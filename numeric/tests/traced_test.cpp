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
