// The double expression: IEEE double rounding with the x87 exponent range.
//
// A finite nonzero value is kept as a double significand in [0.5, 1) and an
// integer exponent. Each operation works on the significands, whose results
// stay well inside the normal double range, so the hardware rounds them once
// to 53 bits exactly as the wider format would; the exponent is then added
// back. Zeros, infinities and NaNs are ordinary doubles, so IEEE rules
// decide every operation that meets them.
#include "numeric/calc_value.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace numeric {

namespace {

// The x87 extended format holds magnitudes from 2^-16382 up to below 2^16384.
// A result above that range is an infinity; one below it is taken as zero
// (a chain of handler figures never comes near either end).
constexpr std::int64_t kMaxExponent = 16384;
constexpr std::int64_t kMinExponent = -16381;

// Two addends whose exponents differ by more than this cannot change each
// other's rounding: the smaller lies far below half a unit in the last place.
constexpr std::int64_t kAlignLimit = 60;

// The 11 bits of a double's exponent, what they hold in a double of
// [0.5, 1), and the bias that takes them to frexp's exponent.
constexpr std::uint64_t kExponentField = 0x7FFull << 52;
constexpr std::uint64_t kHalfToOneField = 1022ull << 52;
constexpr int kBiasToHalf = 1022;

// std::frexp of a nonzero double: for a normal one, straight from its bits
// (the fraction kept, the exponent field set to [0.5, 1)'s), which is
// exact; a subnormal one, an infinity or a NaN is left to the library.
double Frexp(double x, int& exponent) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const auto field = static_cast<int>((bits & kExponentField) >> 52);
    if (field == 0 || field == 0x7FF) return std::frexp(x, &exponent);
    exponent = field - kBiasToHalf;
    return std::bit_cast<double>((bits & ~kExponentField) | kHalfToOneField);
}

// std::ldexp of a significand in [0.5, 1): a normal result straight into
// the exponent field, which is exact; a result beyond the double range or
// below its normal numbers (where ldexp rounds) is left to the library.
double Ldexp(double significand, int exponent) {
    const int field = exponent + kBiasToHalf;
    if (field < 1 || field > 2046) return std::ldexp(significand, exponent);
    const auto bits = std::bit_cast<std::uint64_t>(significand);
    return std::bit_cast<double>((bits & ~kExponentField) | (static_cast<std::uint64_t>(field) << 52));
}

}  // namespace

DoubleExpr::DoubleExpr(double x) noexcept {
    if (std::isfinite(x) && x != 0.0) {
        int e = 0;
        significand_ = Frexp(x, e);
        exponent_ = e;
    } else {
        significand_ = x;
    }
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): private, and every caller passes named parts
DoubleExpr DoubleExpr::Normalised(double significand, std::int64_t exponent, std::uint8_t flags) noexcept {
    DoubleExpr r;
    r.flags_ = flags;
    if (significand == 0.0) {
        r.significand_ = significand;
        return r;
    }
    int shift = 0;
    const double m = Frexp(significand, shift);
    const std::int64_t e = exponent + shift;
    if (e > kMaxExponent) {
        r.significand_ = std::copysign(std::numeric_limits<double>::infinity(), m);
    } else if (e < kMinExponent) {
        r.significand_ = std::copysign(0.0, m);
    } else {
        r.significand_ = m;
        r.exponent_ = static_cast<std::int32_t>(e);
    }
    return r;
}

DoubleExpr DoubleExpr::Special(double value, std::uint8_t flags) noexcept {
    DoubleExpr r;
    r.significand_ = value;
    r.flags_ = flags;
    return r;
}

namespace {

// An operation whose operands were not NaN but whose result is NaN was
// invalid (0/0, inf - inf, 0 * inf, inf / inf).
std::uint8_t InvalidFlag(double a, double b, double result, std::uint8_t invalidBit) {
    return (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) ? invalidBit : 0;
}

}  // namespace

DoubleExpr operator+(const DoubleExpr& a, const DoubleExpr& b) noexcept {
    const std::uint8_t flags = a.flags_ | b.flags_;
    if (a.IsFiniteNonzero() && b.IsFiniteNonzero()) {
        const DoubleExpr& big = a.exponent_ >= b.exponent_ ? a : b;
        const DoubleExpr& small = a.exponent_ >= b.exponent_ ? b : a;
        const std::int64_t gap = std::int64_t{small.exponent_} - big.exponent_;
        if (gap < -kAlignLimit) return DoubleExpr::Normalised(big.significand_, big.exponent_, flags);
        // Scaling by at most 2^-60 keeps the smaller significand exact.
        const double sum = big.significand_ + Ldexp(small.significand_, static_cast<int>(gap));
        return DoubleExpr::Normalised(sum, big.exponent_, flags);
    }
    if (a.IsFiniteNonzero() && b.significand_ == 0.0) return DoubleExpr::Normalised(a.significand_, a.exponent_, flags);
    if (b.IsFiniteNonzero() && a.significand_ == 0.0) return DoubleExpr::Normalised(b.significand_, b.exponent_, flags);
    // Both zeros, or an infinity or a NaN on either side: then a finite
    // addend's magnitude cannot matter, and IEEE addition decides.
    const double r = a.Representative() + b.Representative();
    return DoubleExpr::Special(r, flags | InvalidFlag(a.significand_, b.significand_, r, DoubleExpr::kInvalid));
}

DoubleExpr operator-(const DoubleExpr& a, const DoubleExpr& b) noexcept {
    DoubleExpr negated = b;
    negated.significand_ = -negated.significand_;
    return a + negated;
}

DoubleExpr operator*(const DoubleExpr& a, const DoubleExpr& b) noexcept {
    const std::uint8_t flags = a.flags_ | b.flags_;
    const double product = a.Representative() * b.Representative();
    if (a.IsFiniteNonzero() && b.IsFiniteNonzero()) {
        return DoubleExpr::Normalised(product, std::int64_t{a.exponent_} + b.exponent_, flags);
    }
    return DoubleExpr::Special(product,
                               flags | InvalidFlag(a.significand_, b.significand_, product, DoubleExpr::kInvalid));
}

DoubleExpr operator/(const DoubleExpr& a, const DoubleExpr& b) noexcept {
    std::uint8_t flags = a.flags_ | b.flags_;
    const double quotient = a.Representative() / b.Representative();
    if (a.IsFiniteNonzero() && b.IsFiniteNonzero()) {
        return DoubleExpr::Normalised(quotient, std::int64_t{a.exponent_} - b.exponent_, flags);
    }
    if (a.IsFiniteNonzero() && b.significand_ == 0.0) flags |= DoubleExpr::kDividedByZero;
    return DoubleExpr::Special(quotient,
                               flags | InvalidFlag(a.significand_, b.significand_, quotient, DoubleExpr::kInvalid));
}

Checked<double> CheckedComplete(const DoubleExpr& e) noexcept {
    if (e.flags_ & DoubleExpr::kDividedByZero) return {0.0, FaultKind::DivisionByZero};
    if (e.flags_ & DoubleExpr::kInvalid) return {0.0, FaultKind::Overflow};
    // ldexp rounds a result in the subnormal range once more, as storing the
    // wider register into a double does.
    const double value = e.IsFiniteNonzero() ? Ldexp(e.significand_, e.exponent_) : e.significand_;
    if (!std::isfinite(value)) return {0.0, FaultKind::Overflow};
    return {value, std::nullopt};
}

double Complete(const DoubleExpr& e) {
    const Checked<double> checked = CheckedComplete(e);
    if (checked.fault) throw CalcError(*checked.fault);
    return checked.value;
}

}  // namespace numeric
