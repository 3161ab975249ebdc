/*
 * Runs the plain arithmetic, conversions and text parsing on the values inside Traced, and
 * attaches input sets to results and faults alike. The wrappers that call a throwing operation
 * pass it as a lambda to Traceable, which turns a CalcError into a TracedError. Converting a
 * double to Int32 and completing an expression work the other way round: the checked form does the
 * work without throwing, and the throwing form raises the fault it returns. A TracedExpr gathers
 * its sets operator by operator, and they reach a Traced value or a fault on completion.
 */
#include "numeric/traced.h"

#include "numeric/number_text.h"

namespace numeric {

namespace {

// Runs one operation; a fault it raises names the operands' inputs, and for
// a division by zero the divisor's first.
template <class Operation>
auto Traceable(Sources from, Sources divisor, Operation&& operation) {
    try {
        return operation();
    } catch (const TracedError&) {
        // TracedError is itself a CalcError, so it has to be caught first: otherwise a fault
        // already traced by a nested operation would be renamed with this operation's inputs.
        throw;
    } catch (const CalcError& e) {
        // The set from may include the divisor's inputs, as TracedFault takes first out of rest:
        // divisor {2} with from {1, 2} gives first {2} and rest {1}.
        throw TracedError(e.kind(), e.kind() == FaultKind::DivisionByZero ? divisor : Sources(), from);
    }
}

template <class Operation>
auto Unary(Sources from, Operation&& operation) {
    // With an empty divisor set, even a division by zero raised in the operation leaves first
    // empty and puts the operands' inputs in rest.
    return Traceable(from, Sources(), std::forward<Operation>(operation));
}

}  // namespace

Traced<double> ReadInput(std::string_view text, int input) {
    // Of shifts a 64-bit one by this number, so it must lie in 0 to 63.
    const Sources from = Sources::Of(input);
    return {Unary(from, [&] { return ParseInput(text); }), from};
}

CheckedTraced<double> CheckedReadInput(std::string_view text, int input) {
    // The scanner raises its faults deep inside; a text beyond the double
    // range is rare enough to be caught here.
    try {
        return {ReadInput(text, input), std::nullopt};
    } catch (const TracedError& e) {
        return {{}, e.fault()};
    }
}

// Value arithmetic and comparison: the plain operation on the values, the
// union of the inputs.
template <class Result, Result (*Operation)(const CalcValue&, const CalcValue&)>
Traced<Result> Both(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    const Sources from = left.from | right.from;
    return {Unary(from, [&] { return Operation(left.value, right.value); }), from};
}

Traced<CalcValue> Add(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    // The template parameter's type, a function of two CalcValues, picks the plain Add from the
    // overloads, so this does not call itself; the wrappers below rely on the same.
    return Both<CalcValue, Add>(left, right);
}
Traced<CalcValue> Subtract(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    return Both<CalcValue, Subtract>(left, right);
}
Traced<CalcValue> Multiply(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    return Both<CalcValue, Multiply>(left, right);
}
Traced<bool> IsGreater(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    return Both<bool, IsGreater>(left, right);
}
Traced<bool> IsGreaterOrEqual(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    return Both<bool, IsGreaterOrEqual>(left, right);
}
Traced<bool> IsLess(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    return Both<bool, IsLess>(left, right);
}
Traced<bool> IsLessOrEqual(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    return Both<bool, IsLessOrEqual>(left, right);
}

Traced<CalcValue> Divide(const Traced<CalcValue>& left, const Traced<CalcValue>& right) {
    const Sources from = left.from | right.from;
    // Calls Traceable directly, since Both has no way to name a divisor. With left from {1, 2} and
    // right from {3}, a division by zero gives first {3} and rest {1, 2}; another kind of
    // CalcError gives an empty first and all three in rest.
    return {Traceable(from, right.from, [&] { return Divide(left.value, right.value); }), from};
}

Traced<CalcValue> Negate(const Traced<CalcValue>& value) {
    return {Unary(value.from, [&] { return Negate(value.value); }), value.from};
}

Traced<std::int32_t> ToInt32(const Traced<double>& x) {
    const CheckedTraced<std::int32_t> checked = CheckedToInt32(x);
    if (checked.fault) throw TracedError(*checked.fault);
    return checked.value;
}
CheckedTraced<std::int32_t> CheckedToInt32(const Traced<double>& x) noexcept {
    const Checked<std::int32_t> checked = CheckedToInt32(x.value);
    // The value beside a fault is only a default, so callers must test fault before reading it.
    if (checked.fault) return {{}, TracedFault(*checked.fault, Sources(), x.from)};
    return {{checked.value, x.from}, std::nullopt};
}
Traced<std::int32_t> ToInt32(const Traced<CalcValue>& value) {
    return {Unary(value.from, [&] { return ToInt32(value.value); }), value.from};
}
Traced<std::int16_t> ToInt16(const Traced<CalcValue>& value) {
    return {Unary(value.from, [&] { return ToInt16(value.value); }), value.from};
}
Traced<Currency> ToCurrency(const Traced<CalcValue>& value) {
    return {Unary(value.from, [&] { return ToCurrency(value.value); }), value.from};
}
Traced<Currency> SubtractCurrency(const Traced<Currency>& left, const Traced<Currency>& right) {
    const Sources from = left.from | right.from;
    return {Unary(from, [&] { return SubtractCurrency(left.value, right.value); }), from};
}
Traced<Ordering> CompareWithCurrency(const Traced<double>& x, const Traced<Currency>& c) {
    const Sources from = x.from | c.from;
    return {Unary(from, [&] { return CompareWithCurrency(x.value, c.value); }), from};
}
Traced<double> Power(const Traced<double>& base, double exponent) {
    // The exponent is a plain number and adds no input to the result or the fault.
    return {Unary(base.from, [&] { return Power(base.value, exponent); }), base.from};
}
Traced<std::int32_t> AddInt32(const Traced<std::int32_t>& left, const Traced<std::int32_t>& right) {
    const Sources from = left.from | right.from;
    return {Unary(from, [&] { return AddInt32(left.value, right.value); }), from};
}
Traced<std::int32_t> SubtractInt32(const Traced<std::int32_t>& left, const Traced<std::int32_t>& right) {
    const Sources from = left.from | right.from;
    return {Unary(from, [&] { return SubtractInt32(left.value, right.value); }), from};
}

Traced<double> ParseCaption(const Traced<std::string_view>& caption, std::string_view separator) {
    return {Unary(caption.from, [&] { return ParseCaption(caption.value, separator); }), caption.from};
}

TracedExpr operator+(const TracedExpr& a, const TracedExpr& b) {
    return {a.expr_ + b.expr_, a.from_ | b.from_, a.divisor_ | b.divisor_};
}
TracedExpr operator-(const TracedExpr& a, const TracedExpr& b) {
    return {a.expr_ - b.expr_, a.from_ | b.from_, a.divisor_ | b.divisor_};
}
TracedExpr operator*(const TracedExpr& a, const TracedExpr& b) {
    return {a.expr_ * b.expr_, a.from_ | b.from_, a.divisor_ | b.divisor_};
}
TracedExpr operator/(const TracedExpr& a, const TracedExpr& b) {
    const DoubleExpr quotient = a.expr_ / b.expr_;
    Sources divisor = a.divisor_ | b.divisor_;
    // This division is the chain's first by zero: its divisor's inputs
    // come first in the fault.
    if (quotient.DividedByZero() && !a.expr_.DividedByZero() && !b.expr_.DividedByZero()) {
        // Divide a value from {1} by a zero from {2}, then by a zero from {3}: the first step sets
        // the divisor to {2}, and the second keeps it, as its left operand has already divided by
        // zero, while from_ grows to {1, 2, 3}.
        divisor = b.from_;
    }
    return {quotient, a.from_ | b.from_, divisor};
}

Traced<double> Complete(const TracedExpr& e) {
    const CheckedTraced<double> checked = CheckedComplete(e);
    if (checked.fault) throw TracedError(*checked.fault);
    return checked.value;
}

CheckedTraced<double> CheckedComplete(const TracedExpr& e) noexcept {
    const Checked<double> checked = CheckedComplete(e.expr_);
    if (!checked.fault) return {{checked.value, e.from_}, std::nullopt};
    // As Traceable names them: a division by zero its divisor's inputs first.
    const FaultKind kind = *checked.fault;
    // The rest covers the inputs of the whole chain, not just those of the step that faulted.
    return {{}, TracedFault(kind, kind == FaultKind::DivisionByZero ? e.divisor_ : Sources(), e.from_)};
}

}  // namespace numeric
