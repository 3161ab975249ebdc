// What the fuzz targets share: the outcome of a numeric operation, and how a
// target reports a finding.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "numeric/calc_value.h"

namespace fuzz {

// The value an operation gave, or the fault it raised.
struct Outcome {
    std::optional<numeric::FaultKind> fault;
    double value = 0.0;

    // The same fault, or the same value to the last bit, sign of zero included.
    friend bool operator==(const Outcome& a, const Outcome& b) {
        if (a.fault || b.fault) return a.fault == b.fault;
        return std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
    }
};

inline Outcome Value(double value) { return {std::nullopt, value}; }
inline Outcome Fault(numeric::FaultKind kind) { return {kind, 0.0}; }

template <class Operation>
Outcome OutcomeOf(Operation&& operation) {
    try {
        return Value(operation());
    } catch (const numeric::CalcError& e) {
        return Fault(e.kind());
    }
}

inline std::string Describe(const Outcome& o) {
    if (o.fault) return numeric::CalcError(*o.fault).what();
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", o.value, o.value);
    return text;
}

// Ends the run as a finding; libFuzzer keeps the input that led here.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "\nFINDING: %s\n", what.c_str());
    std::abort();
}

inline void ExpectSame(const Outcome& got, const Outcome& expected, const std::string& what) {
    if (!(got == expected)) Finding(what + ": got " + Describe(got) + ", expected " + Describe(expected));
}

}  // namespace fuzz
