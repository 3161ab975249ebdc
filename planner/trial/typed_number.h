// Numbers the player types outside the boxes: the values of a sweep's form
// and of the command line's rows. Unlike a box, which reads the leading
// number of any text with "." as its point, such a field is the whole
// number or nothing, and takes the locale's decimal separator as well as
// ".", so that a figure copied from the report reads as it shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace planner {

// The whole text, ASCII spaces around it aside (a window trims the others
// first), with "." or the separator as its point and an optional exponent;
// nothing for any other text, and for a number beyond the double range.
std::optional<double> ReadTypedNumber(std::string_view text, std::string_view separator);

// A count of values: digits only, spaces around them aside.
std::optional<std::size_t> ReadTypedCount(std::string_view text);

}  // namespace planner
