// DoubleExpr against the hardware. The bytes are a postfix program: push a
// double (eight raw bytes, or one of a table of edge values) or apply +, -, *
// or / to the two expressions on top; whatever is left is summed, so every
// operation counts. The same tree is then computed three ways:
//  - as a DoubleExpr, ended by Complete;
//  - in IEEE double arithmetic. Where no intermediate left the normal double
//    range (neither the overflow nor the underflow flag is raised), Complete
//    must give the same bits, or the fault that the division-by-zero and
//    invalid flags call for;
//  - on x86, by the x87 unit with its precision control set to 53 bits: each
//    operation rounded to 53 bits within the x87 exponent range, the very
//    arithmetic DoubleExpr stands for, so this compares beyond the double
//    range as well. Only below 2^-16382, where the x87 goes on with denormals
//    and DoubleExpr takes zero (no handler chain comes near), are chains left
//    out of this comparison.
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "fuzz/outcome.h"

#if defined(__x86_64__) && defined(__GLIBC__)
#include <fpu_control.h>
#define ZOLVENT_HAS_X87 1
#endif

// The flags are read around the computations; keep the compiler from moving
// operations across those reads or folding them.
#pragma STDC FENV_ACCESS ON

using numeric::FaultKind;

namespace {

enum class Op { Add, Subtract, Multiply, Divide, Push };

struct Step {
    Op op;
    double operand = 0.0;  // for Push
};

// clang-format off
constexpr double kEdgeValues[] = {
    0.0, -0.0, 1.0, -1.0, 2.0, 3.0, 10.0, 0.1, 72.0, 145.0, 63000.0, 1e300, -1e300, 1e-300,
    DBL_MAX, -DBL_MAX, DBL_MIN, DBL_TRUE_MIN, 1.0 + DBL_EPSILON, DBL_EPSILON / 2,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), 0x1.fffffffffffffp-1,
};
// clang-format on

std::vector<Step> Decode(const std::uint8_t* data, std::size_t size) {
    std::vector<Step> steps;
    for (std::size_t i = 0; i < size;) {
        const std::uint8_t code = data[i++];
        switch (code % 8) {
            case 0: steps.push_back({Op::Add}); break;
            case 1: steps.push_back({Op::Subtract}); break;
            case 2: steps.push_back({Op::Multiply}); break;
            case 3: steps.push_back({Op::Divide}); break;
            case 4:
            case 5: {
                unsigned char bytes[sizeof(double)] = {};
                const std::size_t n = size - i < sizeof bytes ? size - i : sizeof bytes;
                std::memcpy(bytes, data + i, n);
                i += n;
                steps.push_back({Op::Push, std::bit_cast<double>(bytes)});
                break;
            }
            default: steps.push_back({Op::Push, kEdgeValues[(code / 8) % std::size(kEdgeValues)]});
        }
    }
    return steps;
}

// Runs the program in the arithmetic of T; observe sees every intermediate.
// An operation short of operands is skipped. Empty when nothing was pushed.
template <class T, class Observe>
std::optional<T> Evaluate(const std::vector<Step>& steps, Observe observe) {
    std::vector<T> stack;
    const auto apply = [&](Op op) {
        const T right = stack.back();
        stack.pop_back();
        const T left = stack.back();
        switch (op) {
            case Op::Add: stack.back() = left + right; break;
            case Op::Subtract: stack.back() = left - right; break;
            case Op::Multiply: stack.back() = left * right; break;
            default: stack.back() = left / right; break;
        }
        observe(stack.back());
    };
    for (const Step& step : steps) {
        if (step.op == Op::Push) {
            stack.push_back(T(step.operand));
        } else if (stack.size() >= 2) {
            apply(step.op);
        }
    }
    if (stack.empty()) return std::nullopt;
    while (stack.size() > 1) apply(Op::Add);
    return stack.back();
}

// The outcome a chain must have by the flags the hardware raised on it and
// the double its value became.
fuzz::Outcome ByFlags(int flags, double value) {
    if (flags & FE_DIVBYZERO) return fuzz::Fault(FaultKind::DivisionByZero);
    if ((flags & FE_INVALID) || !std::isfinite(value)) return fuzz::Fault(FaultKind::Overflow);
    return fuzz::Value(value);
}

void CompareWithIeeeDouble(const std::vector<Step>& steps, const fuzz::Outcome& got) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const double value = *Evaluate<double>(steps, [](double) {});
    const int flags = std::fetestexcept(FE_ALL_EXCEPT);
    if (flags & (FE_OVERFLOW | FE_UNDERFLOW)) return;
    fuzz::ExpectSame(got, ByFlags(flags, value), "DoubleExpr against IEEE double");
}

#ifdef ZOLVENT_HAS_X87
// Sets the x87 precision control to 53 bits for the life of the object.
class X87RoundsTo53Bits {
public:
    X87RoundsTo53Bits() {
        _FPU_GETCW(saved_);
        fpu_control_t word = (saved_ & ~_FPU_EXTENDED) | _FPU_DOUBLE;
        _FPU_SETCW(word);
    }
    X87RoundsTo53Bits(const X87RoundsTo53Bits&) = delete;
    X87RoundsTo53Bits& operator=(const X87RoundsTo53Bits&) = delete;
    ~X87RoundsTo53Bits() { _FPU_SETCW(saved_); }

private:
    fpu_control_t saved_ = 0;
};

void CompareWithX87(const std::vector<Step>& steps, const fuzz::Outcome& got) {
    bool belowTheRange = false;
    int flags = 0;
    double value = 0.0;
    {
        const X87RoundsTo53Bits precision;
        std::feclearexcept(FE_ALL_EXCEPT);
        const long double wide = *Evaluate<long double>(steps, [&](long double v) {
            if (v != 0.0L && std::fabs(v) < LDBL_MIN) belowTheRange = true;
        });
        flags = std::fetestexcept(FE_ALL_EXCEPT);
        value = static_cast<double>(wide);  // the store that Complete stands for
    }
    if (belowTheRange || (flags & FE_UNDERFLOW)) return;
    fuzz::ExpectSame(got, ByFlags(flags, value), "DoubleExpr against the x87 at 53 bits");
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Step> steps = Decode(data, size);
    const std::optional<numeric::DoubleExpr> expr =
        Evaluate<numeric::DoubleExpr>(steps, [](const numeric::DoubleExpr&) {});
    if (!expr) return 0;
    const fuzz::Outcome got = fuzz::OutcomeOf([&] { return numeric::Complete(*expr); });
    CompareWithIeeeDouble(steps, got);
#ifdef ZOLVENT_HAS_X87
    CompareWithX87(steps, got);
#endif
    return 0;
}
