// Values that remember the inputs they were computed from. A calculation's
// inputs are numbered (the planner's boxes 1 to 27); a value read from an
// input carries that input, and every operation below carries the union of
// its operands' inputs into its result. An operation that faults raises a
// TracedError naming the inputs of its operands, those that fed the divisor
// of a division by zero first: so a fault message can name every box whose
// text went into the figures of the faulting operation, directly or through
// earlier figures.
//
// The operations are those of calc_value.h and number_text.h, overloaded on
// Traced values and giving the same results. A constant converts to a
// Traced value of no input. A comparison gives a Traced<bool>, which does
// not convert to bool: a calculation decides on it through its recorder,
// which keeps the inputs that decided.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "numeric/calc_value.h"

namespace numeric {

// A set of input numbers, 0 to 63.
class Sources {
public:
    static constexpr int kLimit = 64;

    constexpr Sources() = default;
    static constexpr Sources Of(int input) { return Sources(std::uint64_t{1} << input); }

    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr bool Contains(int input) const { return (bits_ >> input & 1) != 0; }
    // Calls f with each input, in ascending order.
    template <class F>
    constexpr void ForEach(F&& f) const {
        for (std::uint64_t rest = bits_; rest != 0; rest &= rest - 1) f(std::countr_zero(rest));
    }

    constexpr Sources& operator|=(Sources other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend constexpr Sources operator|(Sources a, Sources b) { return a |= b; }
    // The inputs of a that are not in b.
    friend constexpr Sources operator-(Sources a, Sources b) { return Sources(a.bits_ & ~b.bits_); }
    friend constexpr bool operator==(Sources, Sources) = default;

private:
    explicit constexpr Sources(std::uint64_t bits) : bits_(bits) {}
    std::uint64_t bits_ = 0;
};

// A fault and the inputs of the operation that raised it: first those that
// fed the divisor of a division by zero, then the others.
class TracedFault {
public:
    TracedFault(FaultKind kind, Sources first, Sources rest) : kind_(kind), first_(first), rest_(rest - first) {}
    FaultKind kind() const noexcept { return kind_; }
    Sources first() const noexcept { return first_; }
    Sources rest() const noexcept { return rest_; }
    Sources all() const noexcept { return first_ | rest_; }
    friend bool operator==(const TracedFault&, const TracedFault&) = default;

private:
    FaultKind kind_;
    Sources first_;
    Sources rest_;
};

// That fault, raised.
class TracedError : public CalcError {
public:
    TracedError(FaultKind kind, Sources first, Sources rest) : TracedError(TracedFault(kind, first, rest)) {}
    explicit TracedError(const TracedFault& fault) : CalcError(fault.kind()), fault_(fault) {}
    const TracedFault& fault() const noexcept { return fault_; }
    Sources first() const noexcept { return fault_.first(); }
    Sources rest() const noexcept { return fault_.rest(); }
    Sources all() const noexcept { return fault_.all(); }

private:
    TracedFault fault_;
};

template <class T>
struct Traced {
    T value{};
    Sources from;

    Traced() = default;
    Traced(T v, Sources sources) : value(std::move(v)), from(sources) {}
    // A constant: computed from no input.
    Traced(T v) : value(std::move(v)) {}  // NOLINT(google-explicit-constructor): constants read as in the formulas

    // The same value, also computed from more.
    Traced With(Sources more) const& { return Traced(value, from | more); }
    Traced With(Sources more) && {
        from |= more;
        return std::move(*this);
    }
};

// A Traced result, or the fault that a TracedError would carry.
template <class T>
using CheckedTraced = Checked<Traced<T>, TracedFault>;

// ParseInput of the text of input number: its value carries that input, and
// a number beyond the double range raises a TracedError naming it.
Traced<double> ReadInput(std::string_view text, int input);
CheckedTraced<double> CheckedReadInput(std::string_view text, int input);

// Value arithmetic and comparison.
inline Traced<CalcValue> DoubleValue(const Traced<double>& v) { return {DoubleValue(v.value), v.from}; }
inline Traced<CalcValue> Int16Value(const Traced<std::int16_t>& v) { return {Int16Value(v.value), v.from}; }
inline Traced<CalcValue> Int32Value(const Traced<std::int32_t>& v) { return {Int32Value(v.value), v.from}; }
inline Traced<CalcValue> CurrencyValue(const Traced<Currency>& v) { return {CurrencyValue(v.value), v.from}; }
Traced<CalcValue> Add(const Traced<CalcValue>& left, const Traced<CalcValue>& right);
Traced<CalcValue> Subtract(const Traced<CalcValue>& left, const Traced<CalcValue>& right);
Traced<CalcValue> Multiply(const Traced<CalcValue>& left, const Traced<CalcValue>& right);
Traced<CalcValue> Divide(const Traced<CalcValue>& left, const Traced<CalcValue>& right);
Traced<CalcValue> Negate(const Traced<CalcValue>& value);
Traced<bool> IsGreater(const Traced<CalcValue>& left, const Traced<CalcValue>& right);
Traced<bool> IsGreaterOrEqual(const Traced<CalcValue>& left, const Traced<CalcValue>& right);
Traced<bool> IsLess(const Traced<CalcValue>& left, const Traced<CalcValue>& right);
Traced<bool> IsLessOrEqual(const Traced<CalcValue>& left, const Traced<CalcValue>& right);

// Double comparison.
inline Traced<bool> operator>(const Traced<double>& left, const Traced<double>& right) {
    return {left.value > right.value, left.from | right.from};
}
inline Traced<bool> operator<(const Traced<double>& left, const Traced<double>& right) {
    return {left.value < right.value, left.from | right.from};
}
inline Traced<bool> operator==(const Traced<double>& left, const Traced<double>& right) {
    return {left.value == right.value, left.from | right.from};
}
inline Traced<bool> operator!(const Traced<bool>& value) { return {!value.value, value.from}; }

// The rounding conversions and Int32 arithmetic.
Traced<std::int32_t> ToInt32(const Traced<double>& x);
CheckedTraced<std::int32_t> CheckedToInt32(const Traced<double>& x) noexcept;
Traced<std::int32_t> ToInt32(const Traced<CalcValue>& value);
Traced<std::int16_t> ToInt16(const Traced<CalcValue>& value);
Traced<Currency> ToCurrency(const Traced<CalcValue>& value);
inline Traced<double> CurrencyToDouble(const Traced<Currency>& c) { return {CurrencyToDouble(c.value), c.from}; }
Traced<Currency> SubtractCurrency(const Traced<Currency>& left, const Traced<Currency>& right);
Traced<Ordering> CompareWithCurrency(const Traced<double>& x, const Traced<Currency>& c);
Traced<double> Power(const Traced<double>& base, double exponent);
Traced<std::int32_t> AddInt32(const Traced<std::int32_t>& left, const Traced<std::int32_t>& right);
Traced<std::int32_t> SubtractInt32(const Traced<std::int32_t>& left, const Traced<std::int32_t>& right);
inline Traced<std::int32_t> NegateInt32(const Traced<std::int32_t>& value) {
    return {NegateInt32(value.value), value.from};
}

// ParseCaption of a caption computed from inputs.
Traced<double> ParseCaption(const Traced<std::string_view>& caption, std::string_view separator);

// A double expression that remembers its inputs and, once a nonzero number
// has been divided by zero, the inputs of that first zero divisor.
class TracedExpr {
public:
    TracedExpr(double x) : expr_(x) {}                                      // NOLINT(google-explicit-constructor)
    TracedExpr(const Traced<double>& x) : expr_(x.value), from_(x.from) {}  // NOLINT(google-explicit-constructor)
    // An Int32 enters double arithmetic converted exactly.
    TracedExpr(const Traced<std::int32_t>& n)  // NOLINT(google-explicit-constructor)
        : expr_(static_cast<double>(n.value)), from_(n.from) {}

    friend TracedExpr operator+(const TracedExpr& a, const TracedExpr& b);
    friend TracedExpr operator-(const TracedExpr& a, const TracedExpr& b);
    friend TracedExpr operator*(const TracedExpr& a, const TracedExpr& b);
    friend TracedExpr operator/(const TracedExpr& a, const TracedExpr& b);
    // The floating-fault test; a fault names the chain's inputs, the zero
    // divisor's first.
    friend Traced<double> Complete(const TracedExpr& e);
    friend CheckedTraced<double> CheckedComplete(const TracedExpr& e) noexcept;

private:
    TracedExpr(const DoubleExpr& expr, Sources from, Sources divisor) : expr_(expr), from_(from), divisor_(divisor) {}
    DoubleExpr expr_;
    Sources from_;
    Sources divisor_;
};

inline TracedExpr Expr(const Traced<double>& x) { return TracedExpr(x); }
inline TracedExpr Expr(const Traced<std::int32_t>& n) { return TracedExpr(n); }
Traced<double> Complete(const TracedExpr& e);
CheckedTraced<double> CheckedComplete(const TracedExpr& e) noexcept;

}  // namespace numeric
