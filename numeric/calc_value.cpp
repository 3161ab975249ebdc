#include "numeric/calc_value.h"

#include <cmath>
#include <limits>

#include "numeric/number_text.h"

namespace numeric {

const char* CalcError::what() const noexcept {
    switch (kind_) {
        case FaultKind::Overflow: return "Overflow";
        case FaultKind::DivisionByZero: return "DivisionByZero";
        case FaultKind::TypeMismatch: return "TypeMismatch";
    }
    return "CalcError";
}

CalcValue Int16Value(std::int16_t v) { return CalcValue(CalcValue::Payload(std::in_place_index<1>, v)); }
CalcValue Int32Value(std::int32_t v) { return CalcValue(CalcValue::Payload(std::in_place_index<2>, v)); }
CalcValue DoubleValue(double v) { return CalcValue(CalcValue::Payload(std::in_place_index<3>, v)); }
CalcValue CurrencyValue(Currency v) { return CalcValue(CalcValue::Payload(std::in_place_index<4>, v)); }
CalcValue TextValue(std::string text, std::string_view separator) {
    return TextValue(std::move(text), separator, std::nullopt);
}

CalcValue TextValue(std::string text, std::string_view separator, std::optional<double> number) {
    return CalcValue(
        CalcValue::Payload(std::in_place_index<5>, CaptionText{std::move(text), std::string(separator), number}));
}

double ToNumber(const CalcValue& value) {
    switch (value.kind()) {
        case Kind::Empty: return 0.0;
        case Kind::Int16: return value.AsInt16();
        case Kind::Int32: return value.AsInt32();
        case Kind::Double: return value.AsDouble();
        case Kind::Currency: return CurrencyToDouble(value.AsCurrency());
        case Kind::Text: {
            const CaptionText& caption = value.AsText();
            return caption.number ? *caption.number : ParseCaption(caption.text, caption.separator);
        }
    }
    return 0.0;
}

namespace {

CalcValue Finite(double result) {
    if (!std::isfinite(result)) throw CalcError(FaultKind::Overflow);
    return DoubleValue(result);
}

}  // namespace

CalcValue Add(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    return Finite(l + ToNumber(right));
}

CalcValue Subtract(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    return Finite(l - ToNumber(right));
}

CalcValue Multiply(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    return Finite(l * ToNumber(right));
}

CalcValue Divide(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    const double r = ToNumber(right);
    if (r == 0.0) {
        // The handlers never divide zero by zero as values; like the invalid
        // operation of a double expression, it counts as an overflow.
        throw CalcError(l == 0.0 ? FaultKind::Overflow : FaultKind::DivisionByZero);
    }
    return Finite(l / r);
}

CalcValue Negate(const CalcValue& value) { return Finite(-ToNumber(value)); }

bool IsGreater(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    return l > ToNumber(right);
}

bool IsGreaterOrEqual(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    return l >= ToNumber(right);
}

bool IsLess(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    return l < ToNumber(right);
}

bool IsLessOrEqual(const CalcValue& left, const CalcValue& right) {
    const double l = ToNumber(left);
    return l <= ToNumber(right);
}

namespace {

// x rounded to the nearest integer, ties to even (the default rounding mode),
// and whether that integer lies within [low, high]. The bounds are exact
// doubles, so the test is exact and no out-of-range double is ever
// converted to an integer type.
bool RoundsWithin(double x, double low, double high, double& rounded) noexcept {
    rounded = std::nearbyint(x);
    return rounded >= low && rounded <= high;  // false also for NaN
}

// The same, Overflow outside the range.
double RoundedWithin(double x, double low, double high) {
    double r = 0.0;
    if (!RoundsWithin(x, low, high, r)) throw CalcError(FaultKind::Overflow);
    return r;
}

constexpr double kInt32Low = -2147483648.0;
constexpr double kInt32High = 2147483647.0;

constexpr double kTwoTo63 = 9223372036854775808.0;

std::int64_t CurrencyCount(double x) {
    // x * 10000 rounded once to a double, then to the even integer on a tie.
    const double r = std::nearbyint(x * 10000.0);
    if (!(r >= -kTwoTo63 && r < kTwoTo63)) throw CalcError(FaultKind::Overflow);
    return static_cast<std::int64_t>(r);
}

}  // namespace

std::int32_t ToInt32(double x) { return static_cast<std::int32_t>(RoundedWithin(x, kInt32Low, kInt32High)); }
Checked<std::int32_t> CheckedToInt32(double x) noexcept {
    double r = 0.0;
    if (!RoundsWithin(x, kInt32Low, kInt32High, r)) return {0, FaultKind::Overflow};
    return {static_cast<std::int32_t>(r), std::nullopt};
}
std::int32_t ToInt32(const CalcValue& value) { return ToInt32(ToNumber(value)); }
std::int32_t ToInt32(std::string_view caption, std::string_view separator) {
    return ToInt32(ParseCaption(caption, separator));
}
std::int16_t ToInt16(const CalcValue& value) {
    return static_cast<std::int16_t>(RoundedWithin(ToNumber(value), -32768.0, 32767.0));
}

Currency ToCurrency(double x) { return Currency::FromCount(CurrencyCount(x)); }
Currency ToCurrency(const CalcValue& value) { return ToCurrency(ToNumber(value)); }
Currency ToCurrency(std::int16_t n) { return Currency::FromCount(std::int64_t{n} * 10000); }

double CurrencyToDouble(Currency c) {
    // Counts up to 2^53 are exact doubles, and one division rounds to the
    // nearest double. Larger counts would round twice; their decimal text
    // gives the nearest double in one step.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (c.count >= -kExact && c.count <= kExact) return static_cast<double>(c.count) / 10000.0;
    return ParseCaption(FormatCurrency(c, "."), ".");
}

Currency SubtractCurrency(Currency left, Currency right) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(left.count, right.count, &r)) throw CalcError(FaultKind::Overflow);
    return Currency::FromCount(r);
}

Ordering CompareWithCurrency(double x, Currency c) {
    const std::int64_t count = CurrencyCount(x);
    if (count < c.count) return Ordering::Less;
    if (count > c.count) return Ordering::Greater;
    return Ordering::Equal;
}

double Power(double base, double exponent) {
    // The handlers square only; a square is one rounded product.
    const double r = exponent == 2.0 ? base * base : std::pow(base, exponent);
    if (!std::isfinite(r)) throw CalcError(FaultKind::Overflow);
    return r;
}

std::int32_t AddInt32(std::int32_t left, std::int32_t right) {
    std::int32_t r = 0;
    if (__builtin_add_overflow(left, right, &r)) throw CalcError(FaultKind::Overflow);
    return r;
}

std::int32_t SubtractInt32(std::int32_t left, std::int32_t right) {
    std::int32_t r = 0;
    if (__builtin_sub_overflow(left, right, &r)) throw CalcError(FaultKind::Overflow);
    return r;
}

std::int32_t NegateInt32(std::int32_t value) noexcept {
    // Two's-complement negation without signed overflow: -(-2^31) is -2^31.
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

}  // namespace numeric
