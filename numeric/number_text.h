// Numbers as text: reading an input box (ParseInput), reading back a caption
// (ParseCaption) and writing results (FormatDouble, FormatInteger,
// FormatCurrency, FormatValue).
//
// The decimal separator of the caption functions is a parameter: the windows
// pass the separator of the user's locale at every call. Input boxes always
// take "." as their only decimal point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/calc_value.h"

namespace numeric {

// The leading-number rule: spaces, tabs and line feeds are skipped wherever
// they stand; then an optional sign, digits with at most one ".", an optional
// exponent (E or e, optional sign, digits); reading stops at the first
// character that cannot continue the number, and a text without a leading
// number reads as 0. "&H" reads hexadecimal digits and "&O" octal digits as a
// 16-bit two's-complement integer when they fit 16 bits (up to four hex
// digits) and as a 32-bit one otherwise; leading zeros beyond eight hex
// digits are dropped before the width is chosen.
// Raises Overflow for a number beyond the double range, and for an "&H" or
// "&O" integer wider than 32 bits.
double ParseInput(std::string_view text);

// What the leading-number rule read of a text: the value ParseInput gives and
// how many bytes of the text the number took, the spaces, tabs and line feeds
// after it included. A text read whole has used == its size; a text with no
// leading number reads 0 with used 0 (its leading spaces left aside).
struct InputRead {
    double value = 0.0;
    std::size_t used = 0;
};
// Raises what ParseInput raises.
InputRead ReadInput(std::string_view text);

// The whole text must be a number: optional spaces around it, an optional
// sign, digits with at most one decimal separator, an optional exponent.
// Raises TypeMismatch for any other text (the empty text included) and
// Overflow for a number beyond the double range.
double ParseCaption(std::string_view text, std::string_view separator);

// Rounded to 15 significant digits without trailing zeros; fixed notation
// from 0.0001 up to below 10^15, exponent notation (1E+15, -1,5E-05) outside
// that range. Zero, negative zero included, is "0".
std::string FormatDouble(double x, std::string_view separator);

std::string FormatInteger(std::int32_t n);

// The integer digits, then the decimals without trailing zeros; never an
// exponent.
std::string FormatCurrency(Currency c, std::string_view separator);

// The number a writer's text reads back as (ParseCaption with the same
// separator), where that is known without reading the text, so that a
// figure written and read again need not be read; nothing otherwise.
// FormatDouble: a whole number below 10^15 is written as its digits and
// reads back as itself, and zero of either sign, written "0", as 0.
std::optional<double> DoubleReadBack(double x);
// FormatCurrency: CurrencyToDouble, the nearest double to the exact
// decimal, for a whole amount, and for any amount where the separator reads
// as a decimal point: none of its characters a digit, a sign, an exponent's
// letter or a space, which would run into the number around it.
std::optional<double> CurrencyReadBack(Currency c, std::string_view separator);
// FormatValue: a 16- or 32-bit integer as itself, a double and currency as
// above; nothing for Empty and a Text.
std::optional<double> ValueReadBack(const CalcValue& value, std::string_view separator);

// The caption that shows a value: a number by its writer, a Text as it stands,
// Empty as the empty text.
std::string FormatValue(const CalcValue& value, std::string_view separator);

}  // namespace numeric
