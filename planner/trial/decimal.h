// Figures as exact decimal numbers: the difference of a variant's figure
// from the base's, and a figure against the bound of a condition, are
// worked out on the figures' texts, not on doubles.
//
// Exact means: a figure's text stands for one decimal number, its digits
// times a power of ten, and that number is what is read, with no rounding
// (no double is ever formed); a difference is the exact difference of the
// two numbers the texts stand for, and its text, read as a decimal number,
// is that difference to the last digit, however many digits it takes. The
// figures themselves are the report's, rounded as the report rounds them:
// the difference is that of the figures shown, not of some unrounded
// values behind them. "0,3" minus "0,1" is "0,2", where double
// subtraction gives 0,19999999999999998.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace planner {

// (-1)^negative × digits × 10^exponent. digits has no leading or trailing
// zero and is empty for zero, which is never negative.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::int32_t exponent = 0;
    friend bool operator==(const Decimal&, const Decimal&) = default;
};

// The exponent of a number's first and last digits stays within this many
// orders either way; the report's figures lie within the double range
// (10^±324), far inside.
inline constexpr std::int32_t kDecimalExponentLimit = 10'000;

// A number written as the report writes its figures and as ParseCaption
// reads them: optional spaces around it, an optional sign, digits with at
// most one decimal separator, an optional exponent (E or e, an optional
// sign, digits). No number: any other text, the empty one included, or a
// number whose exponent as written, or whose first or last digit, stands
// beyond kDecimalExponentLimit orders (twice that for the exponent).
std::optional<Decimal> ReadDecimal(std::string_view text, std::string_view separator);

std::strong_ordering Compare(const Decimal& left, const Decimal& right);

// Exact, for numbers within kDecimalExponentLimit as ReadDecimal gives them.
Decimal Subtract(const Decimal& minuend, const Decimal& subtrahend);

// In the layout of the report's figures (numeric::FormatDouble), with every
// digit of the number: fixed notation from 0.0001 up to below 10^15,
// exponent notation (1E+15, -1,5E-05) outside; zero is "0".
std::string WriteDecimal(const Decimal& number, std::string_view separator);

// What a difference shows where either figure has no number (empty, not
// reached by its report).
inline constexpr char kNoDifference[] = "\u2014";  // "—"

// The figure minus the base's figure, both as written with the separator,
// written with it; kNoDifference where either has no number.
std::string FigureDifference(std::string_view figure, std::string_view base, std::string_view separator);

}  // namespace planner
