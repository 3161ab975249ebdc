/*
 * Reads typed text strictly: spaces are trimmed, the characters are checked against a permitted
 * set, and std::from_chars must then use up all that is left. Any failure gives nullopt, so a
 * caller can tell a refused text from a typed zero.
 */
#include "planner/trial/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace planner {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

}  // namespace

std::optional<double> ReadTypedNumber(std::string_view text, std::string_view separator) {
    std::string number(Trimmed(text));
    // Only the first separator is replaced: "1,5,5" becomes "1.5,5", and the comma left over is
    // refused by the character check below.
    if (!separator.empty() && separator != ".") {
        // The user's separator read as the point, once.
        if (const std::size_t at = number.find(separator); at != std::string::npos) {
            number = number.substr(0, at) + '.' + number.substr(at + separator.size());
        }
    }
    // from_chars takes a minus sign but no leading plus.
    if (!number.empty() && number.front() == '+') number.erase(0, 1);
    // Digits, a point and an exponent only: from_chars would also take
    // "inf" and "nan".
    if (number.empty() || number.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character it can't use, so "1.5.5" would read as 1.5 without
    // the check on end.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
    // Adding 0.0 turns the negative zero read from "-0" into plain zero.
    return value + 0.0;
}

std::optional<std::size_t> ReadTypedCount(std::string_view text) {
    const std::string_view digits = Trimmed(text);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::size_t count = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return count;
}

}  // namespace planner
