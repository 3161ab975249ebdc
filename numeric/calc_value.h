// Calculation values of the handlers: the tagged CalcValue, the fixed-point
// Currency, value arithmetic and comparison, the rounding conversions, Int32
// arithmetic and the double expression with its floating-fault test.
//
// Every operation either returns its result or throws CalcError; nothing
// here keeps state. The floating-fault test of a double expression and the
// rounding to an Int32 also come as Checked functions, which return the
// fault as a value: a path that meets a fault in most of its runs (the
// rows of a sweep) tests it instead of catching it.
#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace numeric {

enum class FaultKind { Overflow, DivisionByZero, TypeMismatch };

// A calculation fault. It carries its kind; the windows turn it into the
// message the user sees.
class CalcError : public std::exception {
public:
    explicit CalcError(FaultKind kind) : kind_(kind) {}
    FaultKind kind() const noexcept { return kind_; }
    const char* what() const noexcept override;

private:
    FaultKind kind_;
};

// A result, or the fault its operation raises when it is thrown: the value
// is meaningless when there is a fault.
template <class T, class Fault = FaultKind>
struct Checked {
    T value{};
    std::optional<Fault> fault;
};

// A number with four exact decimals: a signed 64-bit count of ten-thousandths.
struct Currency {
    std::int64_t count = 0;

    static constexpr Currency FromCount(std::int64_t c) { return Currency{c}; }
    friend constexpr auto operator<=>(Currency, Currency) = default;
};

enum class Kind { Empty, Int16, Int32, Double, Currency, Text };

// The caption text of a Text value, with the decimal separator that reads it
// back: the separator of the user's locale at the moment the caption was taken.
// Where the caption's writer knew the number the text reads back as, it is
// kept beside it (number), and the arithmetic takes it instead of reading the
// text again; it is the text's own number, and no part of what the value is.
struct CaptionText {
    std::string text;
    std::string separator;
    std::optional<double> number;
    friend bool operator==(const CaptionText& a, const CaptionText& b) {
        return a.text == b.text && a.separator == b.separator;
    }
};

class CalcValue {
public:
    CalcValue() = default;  // Empty

    Kind kind() const noexcept { return static_cast<Kind>(payload_.index()); }
    bool IsEmpty() const noexcept { return kind() == Kind::Empty; }

    std::int16_t AsInt16() const { return std::get<std::int16_t>(payload_); }
    std::int32_t AsInt32() const { return std::get<std::int32_t>(payload_); }
    double AsDouble() const { return std::get<double>(payload_); }
    Currency AsCurrency() const { return std::get<Currency>(payload_); }
    const CaptionText& AsText() const { return std::get<CaptionText>(payload_); }

    friend CalcValue Int16Value(std::int16_t);
    friend CalcValue Int32Value(std::int32_t);
    friend CalcValue DoubleValue(double);
    friend CalcValue CurrencyValue(Currency);
    friend CalcValue TextValue(std::string text, std::string_view separator);
    friend CalcValue TextValue(std::string text, std::string_view separator, std::optional<double> number);

    friend bool operator==(const CalcValue&, const CalcValue&) = default;

private:
    // The order of the alternatives is the order of Kind.
    using Payload = std::variant<std::monostate, std::int16_t, std::int32_t, double, Currency, CaptionText>;
    explicit CalcValue(Payload p) : payload_(std::move(p)) {}
    Payload payload_;
};

CalcValue Int16Value(std::int16_t v);
CalcValue Int32Value(std::int32_t v);
CalcValue DoubleValue(double v);
CalcValue CurrencyValue(Currency v);
CalcValue TextValue(std::string text, std::string_view separator);
// The same, of a text that reads back (ParseCaption) as exactly the number
// given, where one is.
CalcValue TextValue(std::string text, std::string_view separator, std::optional<double> number);

// Value arithmetic: both operands are brought to doubles (Empty as zero, a
// Text by ParseCaption), one double operation is done, the result is a Double.
CalcValue Add(const CalcValue& left, const CalcValue& right);
CalcValue Subtract(const CalcValue& left, const CalcValue& right);
CalcValue Multiply(const CalcValue& left, const CalcValue& right);
CalcValue Divide(const CalcValue& left, const CalcValue& right);
CalcValue Negate(const CalcValue& value);

// Value comparison: both operands brought to doubles, compared as numbers.
bool IsGreater(const CalcValue& left, const CalcValue& right);
bool IsGreaterOrEqual(const CalcValue& left, const CalcValue& right);
bool IsLess(const CalcValue& left, const CalcValue& right);
bool IsLessOrEqual(const CalcValue& left, const CalcValue& right);

// The double a value stands for in value arithmetic.
double ToNumber(const CalcValue& value);

// Rounding conversions: nearest, ties to even, Overflow outside the range.
std::int32_t ToInt32(double x);
Checked<std::int32_t> CheckedToInt32(double x) noexcept;  // ToInt32's fault as a value
std::int32_t ToInt32(const CalcValue& value);
std::int32_t ToInt32(std::string_view caption, std::string_view separator);
std::int16_t ToInt16(const CalcValue& value);
Currency ToCurrency(double x);
Currency ToCurrency(const CalcValue& value);
Currency ToCurrency(std::int16_t n);
double CurrencyToDouble(Currency c);
Currency SubtractCurrency(Currency left, Currency right);

enum class Ordering { Less, Equal, Greater };
Ordering CompareWithCurrency(double x, Currency c);

double Power(double base, double exponent);

// Int32 arithmetic: addition and subtraction raise Overflow outside the range;
// negation is not tested (the negation of -2147483648 is -2147483648).
std::int32_t AddInt32(std::int32_t left, std::int32_t right);
std::int32_t SubtractInt32(std::int32_t left, std::int32_t right);
std::int32_t NegateInt32(std::int32_t value) noexcept;

// One double expression: a chain of +, -, *, / on doubles in the order
// written. Each operation rounds to 53 significant bits, ties to even, while
// the exponent range is that of the x87 80-bit format, so an intermediate
// beyond the double range is no fault in itself. A division of a nonzero
// number by zero, or an invalid operation (0/0), runs on to the end of the
// chain, where Complete applies the floating-fault test once.
//
// Operands convert implicitly from double; at least one side of each
// operator must already be a DoubleExpr, so a chain starts with Expr(x).
class DoubleExpr {
public:
    DoubleExpr(double x) noexcept;  // NOLINT(google-explicit-constructor): a chain reads like the formula

    friend DoubleExpr operator+(const DoubleExpr& a, const DoubleExpr& b) noexcept;
    friend DoubleExpr operator-(const DoubleExpr& a, const DoubleExpr& b) noexcept;
    friend DoubleExpr operator*(const DoubleExpr& a, const DoubleExpr& b) noexcept;
    friend DoubleExpr operator/(const DoubleExpr& a, const DoubleExpr& b) noexcept;

    // The floating-fault test, then the value as a double: DivisionByZero
    // when a nonzero number was divided by zero (it names the cause when the
    // chain was also invalid), Overflow after an invalid operation or when the
    // final value lies beyond the double range.
    friend double Complete(const DoubleExpr& e);
    // The same test, the fault as a value.
    friend Checked<double> CheckedComplete(const DoubleExpr& e) noexcept;

    // Whether a nonzero number has been divided by zero in the chain so far.
    bool DividedByZero() const noexcept { return (flags_ & kDividedByZero) != 0; }

private:
    enum Flag : std::uint8_t { kDividedByZero = 1, kInvalid = 2 };
    DoubleExpr() = default;
    static DoubleExpr Normalised(double significand, std::int64_t exponent, std::uint8_t flags) noexcept;
    static DoubleExpr Special(double value, std::uint8_t flags) noexcept;
    bool IsFiniteNonzero() const noexcept { return std::isfinite(significand_) && significand_ != 0.0; }
    double Representative() const noexcept { return significand_; }

    // Value = significand_ * 2^exponent_ with |significand_| in [0.5, 1);
    // or significand_ is a zero, an infinity or a NaN and exponent_ is 0.
    double significand_ = 0.0;
    std::int32_t exponent_ = 0;
    std::uint8_t flags_ = 0;
};

inline DoubleExpr Expr(double x) noexcept { return DoubleExpr(x); }
double Complete(const DoubleExpr& e);
Checked<double> CheckedComplete(const DoubleExpr& e) noexcept;

}  // namespace numeric
