#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include "numeric/calc_value.h"

namespace numeric {
namespace {

FaultKind FaultOf(const DoubleExpr& e) {
    try {
        Complete(e);
    } catch (const CalcError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no CalcError raised";
    return FaultKind::TypeMismatch;
}

TEST(DoubleExpr, IntermediatesKeepTheWiderExponentRange) {
    EXPECT_EQ(Complete(Expr(1e300) * 1e10 / 1e20), 1e290);
    EXPECT_EQ(FaultOf(Expr(1e300) * 1e10), FaultKind::Overflow);
    EXPECT_EQ(Complete(Expr(1e-300) * 1e-300 * 1e300), 1e-300 * (1e-300 * 1e300));
    EXPECT_EQ(Complete(Expr(1e308) + 1e308 - 1e308), 1e308);
    // Beyond even the x87 range: 10^(300 * 17) is about 2^16940.
    DoubleExpr huge = Expr(1e300);
    for (int i = 0; i < 16; ++i) huge = huge * 1e300;
    EXPECT_EQ(FaultOf(huge / 1e300), FaultKind::Overflow);
    // An infinity or a NaN in a sum is not lost beside a finite addend.
    EXPECT_EQ(FaultOf(huge + 1), FaultKind::Overflow);
    EXPECT_EQ(FaultOf(Expr(1) - huge), FaultKind::Overflow);
    EXPECT_EQ(FaultOf(Expr(2) + std::numeric_limits<double>::quiet_NaN()), FaultKind::Overflow);
}

TEST(DoubleExpr, ASumOfVeryDifferentTermsRoundsOnItsLowestBits) {
    // 1 + 1.5 * 2^-53 lies above the half-way point 1 + 2^-53: it rounds up,
    // where dropping the addend's last bit would leave a tie that goes to 1.
    EXPECT_EQ(Complete(Expr(1) + std::ldexp(1.5, -53)), 1 + std::ldexp(1.0, -52));
    EXPECT_EQ(Complete(Expr(std::ldexp(1.5, -53)) + 1), 1 + std::ldexp(1.0, -52));
    // An addend 54 binary places below the other still moves it: 2^60 - 96
    // rounds to 2^60 - 128, not to 2^60.
    EXPECT_EQ(Complete(Expr(std::ldexp(1.0, 60)) - 96), std::ldexp(1.0, 60) - 128);
}

TEST(DoubleExpr, FloatingFaultTestAtTheEndOfTheChain) {
    EXPECT_EQ(FaultOf(Expr(5) / 0.0), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf(Expr(0) / 0.0), FaultKind::Overflow);
    EXPECT_EQ(FaultOf(Expr(-5) / 0.0 * 0.0), FaultKind::DivisionByZero);  // divided by zero, then invalid
    EXPECT_EQ(FaultOf(Expr(1) / 0.0 - Expr(1) / 0.0), FaultKind::DivisionByZero);
    // Inside the chain an infinite quotient runs on: 1 / (5 / 0) is 0, but
    // the chain divided by zero.
    EXPECT_EQ(FaultOf(Expr(1) / (Expr(5) / 0.0)), FaultKind::DivisionByZero);
    EXPECT_EQ(FaultOf((Expr(0) / 0.0) / 0.0), FaultKind::Overflow);
}

TEST(DoubleExpr, RoundsEachOperationToDouble) {
    // With a fused multiply-add a * b + c would round once and give a
    // different last bit.
    const double a = 1.0 + std::ldexp(1.0, -30);
    const double c = -(1.0 + std::ldexp(1.0, -29));
    EXPECT_EQ(Complete(Expr(a) * a + c), 0.0);
    EXPECT_NE(std::fma(a, a, c), 0.0);

    EXPECT_EQ(Complete(Expr(0.1) + 0.2), 0.1 + 0.2);
    EXPECT_EQ(Complete(Expr(2) / 3 * 100), 2.0 / 3 * 100);
    EXPECT_EQ(Complete(Expr(1) + std::ldexp(1.0, -53)), 1.0);                             // tie to even
    EXPECT_EQ(Complete(Expr(1) + std::ldexp(1.0, -53) * 3), 1.0 + std::ldexp(1.0, -51));  // above the tie
    EXPECT_EQ(Complete(Expr(1e-320) * 1), 1e-320);                                        // subnormals are no fault
    EXPECT_TRUE(std::signbit(Complete(Expr(-0.0) * 5)));
    EXPECT_EQ(Complete(Expr(5) - 5), 0.0);
}

// Where the operands and the result are doubles of the normal range, or a
// subnormal operand meets a normal result, one operation of a chain is the
// double operation itself: over operands of every exponent and sign.
TEST(DoubleExpr, OneOperationWithinTheDoubleRangeIsTheDoubleOperation) {
    std::mt19937_64 rng(24);
    std::uniform_int_distribution<std::uint64_t> bits;
    const auto operand = [&] {
        for (;;) {
            const double x = std::bit_cast<double>(bits(rng));
            if (std::isfinite(x) && x != 0.0) return x;
        }
    };
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        const double a = operand();
        // Half of the second operands near the first, so that sums cancel
        // and products and quotients stay in range.
        const double b = i % 2 == 0 ? operand() : std::ldexp(operand(), std::ilogb(a) - std::ilogb(operand()));
        for (const auto& [chain, plain] : {std::pair{Expr(a) + b, a + b}, std::pair{Expr(a) - b, a - b},
                                           std::pair{Expr(a) * b, a * b}, std::pair{Expr(a) / b, a / b}}) {
            if (!std::isnormal(plain)) continue;
            ASSERT_EQ(Complete(chain), plain) << a << " " << b;
            ++compared;
        }
    }
    EXPECT_GT(compared, 400000);
}

// The checked test gives the fault Complete raises, or the value it
// returns; and the checked rounding to an Int32 the fault ToInt32 raises.
TEST(DoubleExpr, TheCheckedTestGivesWhatCompleteRaisesOrReturns) {
    DoubleExpr huge = Expr(1e300);
    for (int i = 0; i < 16; ++i) huge = huge * 1e300;
    struct Chain {
        DoubleExpr expr;
        std::optional<FaultKind> fault;
        double value;
    };
    const Chain chains[] = {
        {Expr(1e300) * 1e10 / 1e20, std::nullopt, 1e290},
        {Expr(1e-320) * 1, std::nullopt, 1e-320},
        {Expr(5) / 0.0, FaultKind::DivisionByZero, 0},
        {Expr(0) / 0.0, FaultKind::Overflow, 0},
        {Expr(-5) / 0.0 * 0.0, FaultKind::DivisionByZero, 0},
        {Expr(1e300) * 1e10, FaultKind::Overflow, 0},
        {huge + 1, FaultKind::Overflow, 0},
    };
    for (const Chain& chain : chains) {
        const Checked<double> checked = CheckedComplete(chain.expr);
        EXPECT_EQ(checked.fault, chain.fault) << chain.value;
        if (chain.fault) {
            EXPECT_EQ(FaultOf(chain.expr), *chain.fault);
        } else {
            EXPECT_EQ(checked.value, chain.value);
            EXPECT_EQ(Complete(chain.expr), chain.value);
        }
    }
    // 2147483647.5 rounds to 2^31, beyond; -2147483648.5 to the even -2^31.
    EXPECT_EQ(CheckedToInt32(2147483647.4).value, 2147483647);
    EXPECT_EQ(CheckedToInt32(-2147483648.5).value, -2147483647 - 1);
    EXPECT_FALSE(CheckedToInt32(-2147483648.5).fault.has_value());
    for (const double beyond : {2147483647.5, -2147483649.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(CheckedToInt32(beyond).fault, FaultKind::Overflow) << beyond;
        EXPECT_THROW(ToInt32(beyond), CalcError) << beyond;
    }
}

}  // namespace
}  // namespace numeric
