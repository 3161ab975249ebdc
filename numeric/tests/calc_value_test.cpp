/*
 * Pins down the results and faults of mixed-kind arithmetic, comparisons, rounding conversions,
 * 32-bit sums and squares. Calls expected to fail run inside a lambda handed to FaultOf, which
 * turns the raised CalcError into a FaultKind to compare. Doubles are compared exactly, so a
 * result one bit off fails. Currency amounts appear as counts of ten-thousandths: 250001 is
 * 25.0001. The tests share no state and can run in any order.
 */
#include "numeric/calc_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace numeric {
namespace {

FaultKind FaultOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const CalcError& e) {
        return e.kind();
    }
    // The failure is recorded here because the value returned next is only a filler: without it, a
    // test expecting TypeMismatch would pass when nothing was raised.
    ADD_FAILURE() << "no CalcError raised";
    return FaultKind::TypeMismatch;
}

TEST(ValueArithmetic, KindsThatMeetGiveDoubles) {
    const CalcValue r1 = Add(DoubleValue(2.5), TextValue("1500", "."));
    EXPECT_EQ(r1.kind(), Kind::Double);
    EXPECT_EQ(r1.AsDouble(), 1502.5);

    EXPECT_EQ(Add(Int32Value(100), TextValue("50", ".")), DoubleValue(150));
    EXPECT_EQ(Multiply(DoubleValue(7), CalcValue()), DoubleValue(0));
    EXPECT_EQ(Multiply(DoubleValue(3), CurrencyValue(Currency::FromCount(250001))), DoubleValue(3 * 25.0001));
    EXPECT_EQ(Multiply(Int16Value(3), DoubleValue(0.5)), DoubleValue(1.5));
    // The lowest 32-bit integer is spelt as a difference because 2147483648 does not fit an int.
    // The result, 2147483649, does not fit one either, so the subtraction has to happen in
    // doubles.
    EXPECT_EQ(Subtract(DoubleValue(1), Int32Value(-2147483647 - 1)), DoubleValue(2147483649.0));
    EXPECT_EQ(Negate(DoubleValue(4.5)), DoubleValue(-4.5));
    // A Text operand reads with the separator it was taken with.
    EXPECT_EQ(Add(DoubleValue(1), TextValue("-0,25", ",")), DoubleValue(0.75));
    // A caption taken with the number its text reads back as gives that
    // number, and is the same value as the caption without it.
    EXPECT_EQ(Add(DoubleValue(1), TextValue("-0,25", ",", -0.25)), DoubleValue(0.75));
    EXPECT_EQ(TextValue("-0,25", ",", -0.25), TextValue("-0,25", ","));
    // Equality goes by the text: both captions carry -0.25, yet the extra zero makes them
    // different values.
    EXPECT_NE(TextValue("-0,25", ",", -0.25), TextValue("-0,250", ",", -0.25));
}

TEST(ValueArithmetic, Faults) {
    EXPECT_EQ(FaultOf([] { Divide(Int32Value(63000), DoubleValue(0)); }), FaultKind::DivisionByZero);
    // Empty counts as 0, and 0/0 is an invalid operation rather than a division by zero, so it
    // reports Overflow.
    EXPECT_EQ(FaultOf([] { Divide(DoubleValue(0), CalcValue()); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { Multiply(DoubleValue(1e300), DoubleValue(1e10)); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { Add(DoubleValue(1), TextValue("", ".")); }), FaultKind::TypeMismatch);
    // With a comma as separator, the scan stops at the point after "1", and a caption must be a
    // number to its end.
    EXPECT_EQ(FaultOf([] { Add(DoubleValue(1), TextValue("1.5", ",")); }), FaultKind::TypeMismatch);
    EXPECT_EQ(FaultOf([] { IsLess(TextValue("abc", "."), DoubleValue(1)); }), FaultKind::TypeMismatch);
}

TEST(ValueComparison, ComparesAsNumbers) {
    EXPECT_TRUE(IsGreater(DoubleValue(0.5), Int16Value(0)));
    EXPECT_FALSE(IsGreater(DoubleValue(0), Int16Value(0)));
    EXPECT_TRUE(IsGreaterOrEqual(Int16Value(52), DoubleValue(52)));
    EXPECT_TRUE(IsLessOrEqual(DoubleValue(-0.0), DoubleValue(0.0)));
    EXPECT_FALSE(IsLess(DoubleValue(2), DoubleValue(2)));
}

struct RoundCase {
    double x;
    std::int32_t expected;
};

class ToInt32Rounds : public testing::TestWithParam<RoundCase> {};
TEST_P(ToInt32Rounds, NearestTiesToEven) { EXPECT_EQ(ToInt32(GetParam().x), GetParam().expected); }
// Ties go to the even neighbour, so -2147483648.5 still lands on the lowest 32-bit integer.
INSTANTIATE_TEST_SUITE_P(Cases, ToInt32Rounds,
                         testing::Values(RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2}, RoundCase{-4.5, -4},
                                         RoundCase{0.4, 0}, RoundCase{-0.5, 0}, RoundCase{2147483647.4, 2147483647},
                                         RoundCase{-2147483648.5, -2147483647 - 1}));

TEST(RoundingConversions, RangeBounds) {
    // The first value is a tie whose even neighbour, 2147483648, is already out of range;
    // -2147483648.6 rounds to -2147483649.
    for (double x : {2147483647.5, -2147483648.6, 1e300, -1e19, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(FaultOf([x] { ToInt32(x); }), FaultKind::Overflow) << x;
    }
    EXPECT_EQ(ToInt16(DoubleValue(-32768.5)), -32768);
    EXPECT_EQ(ToInt16(DoubleValue(32767.4)), 32767);
    EXPECT_EQ(ToInt16(DoubleValue(137.5)), 138);
    EXPECT_EQ(FaultOf([] { ToInt16(DoubleValue(32767.5)); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { ToInt16(DoubleValue(-32768.6)); }), FaultKind::Overflow);
    EXPECT_EQ(ToInt32("-4.5", "."), -4);
    EXPECT_EQ(ToInt32("-4,5", ","), -4);
    EXPECT_EQ(FaultOf([] { ToInt32("", "."); }), FaultKind::TypeMismatch);
}

TEST(RoundingConversions, Currency) {
    EXPECT_EQ(ToCurrency(DoubleValue(2.0 / 3 * 100)).count, 666667);
    // Scaled by 10000 this is 312.5, a tie that goes down to 312; the next one, 937.5, goes up to
    // 938.
    EXPECT_EQ(ToCurrency(0.03125).count, 312);
    EXPECT_EQ(ToCurrency(0.09375).count, 938);
    EXPECT_EQ(ToCurrency(0.12345).count, 1234);  // x * 10000 is 1234.5 as a double
    EXPECT_EQ(ToCurrency(-0.00005).count, 0);
    EXPECT_EQ(ToCurrency(std::int16_t{80}).count, 800000);
    EXPECT_EQ(ToCurrency(std::int16_t{-32768}).count, -327680000);
    // The count range: -2^63 is an exact double and fits; 2^63 does not.
    EXPECT_EQ(ToCurrency(-922337203685477.5808).count, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FaultOf([] { ToCurrency(922337203685477.5808); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { ToCurrency(1e300); }), FaultKind::Overflow);

    EXPECT_EQ(CurrencyToDouble(Currency::FromCount(833333)), 83.3333);
    // Doubles of this size lie 0.125 apart, so the count cannot survive exactly; the test asks for
    // the nearest double.
    EXPECT_EQ(CurrencyToDouble(Currency::FromCount(std::numeric_limits<std::int64_t>::max())), 922337203685477.5807);

    const Currency lowest = Currency::FromCount(std::numeric_limits<std::int64_t>::min());
    // The difference would lie 10000 counts below the lowest one: 790000 above it, less 800000.
    EXPECT_EQ(
        FaultOf([&] { SubtractCurrency(Currency::FromCount(lowest.count + 790000), ToCurrency(std::int16_t{80})); }),
        FaultKind::Overflow);
    EXPECT_EQ(SubtractCurrency(Currency::FromCount(700000), Currency::FromCount(800000)).count, -100000);
}

TEST(RoundingConversions, CompareWithCurrencyAtFourDecimals) {
    EXPECT_EQ(CompareWithCurrency(80, Currency::FromCount(800000)), Ordering::Equal);
    EXPECT_EQ(CompareWithCurrency(80, Currency::FromCount(800001)), Ordering::Less);
    EXPECT_EQ(CompareWithCurrency(80, Currency::FromCount(799999)), Ordering::Greater);
    // The double is rounded to four decimals before comparing: 800000.4 counts become 800000.
    EXPECT_EQ(CompareWithCurrency(80.00004, Currency::FromCount(800000)), Ordering::Equal);
    EXPECT_EQ(FaultOf([] { CompareWithCurrency(1e20, Currency{}); }), FaultKind::Overflow);
}

TEST(Int32Arithmetic, OverflowAndNegation) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(FaultOf([] { AddInt32(2147483647, 1); }), FaultKind::Overflow);
    EXPECT_EQ(FaultOf([] { SubtractInt32(kMin, 1); }), FaultKind::Overflow);
    EXPECT_EQ(AddInt32(-5, 3), -2);
    // The lowest integer has no positive counterpart in 32 bits; negating it gives it back and
    // raises nothing, unlike the sums above.
    EXPECT_EQ(NegateInt32(kMin), kMin);
    EXPECT_EQ(NegateInt32(1000), -1000);
}

TEST(Power, SquareRoundsOnceAndOverflows) {
    EXPECT_EQ(Power(-10, 2), 100);
    EXPECT_EQ(Power(3.3333, 2), 3.3333 * 3.3333);
    EXPECT_EQ(FaultOf([] { Power(1e200, 2); }), FaultKind::Overflow);
}

}  // namespace
}  // namespace numeric
