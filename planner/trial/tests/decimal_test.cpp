// Exact differences and comparisons of figures, from their texts.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <compare>
#include <cstdint>
#include <random>
#include <string>

#include "common/case_names/case_names.h"
#include "planner/trial/decimal.h"

namespace {

using planner::Compare;
using planner::FigureDifference;
using planner::ReadDecimal;

// Tests exact decimal arithmetic done on the texts of figures, in three parts. A table pairs a
// figure and a base with the exact text their difference must have, or with a dash where no number
// can be read. A property test then draws random integers, writes them as decimals through Scaled
// and takes the expected difference from plain int64 subtraction, so the expectation never passes
// through a double. A last table reads pairs of texts with ReadDecimal and checks Compare in both
// directions. The cases share no mutable state and can run in any order.
struct DifferenceCase {
    const char* what;
    std::string figure;
    std::string base;
    // Serves both for reading the two texts and for writing the result: "1,5" read with a point
    // gives the dash, not 1.5.
    const char* separator;
    // Figure minus base, in that order: 7291 against 7577 is -286.
    std::string difference;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failure would show the raw bytes of the case.
void PrintTo(const DifferenceCase& c, std::ostream* os) { *os << c.what; }

class FigureDifferences : public testing::TestWithParam<DifferenceCase> {};

// Texts are compared, so the notation counts as well as the value: 10^15 − 1 must be written out
// in its fifteen digits, while 10^16 − 1 must come with an exponent.
TEST_P(FigureDifferences, AreExact) {
    const DifferenceCase& c = GetParam();
    EXPECT_EQ(FigureDifference(c.figure, c.base, c.separator), c.difference);
}

// The result expected when either text is unreadable or beyond the limits, even if the other one
// is good.
const std::string kDash = "\u2014";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureDifferences,
    testing::Values(
        // Double subtraction gives 0.19999999999999998 and 0.30000000000000004.
        DifferenceCase{"tenths that doubles miss", "0.3", "0.1", ".", "0.2"},
        DifferenceCase{"tenths added that doubles miss", "0.1", "-0.2", ".", "0.3"},
        DifferenceCase{"tenths with a comma", "0,3", "0,1", ",", "0,2"},
        DifferenceCase{"a negative figure and a larger positive base", "-1,5", "2,25", ",", "-3,75"},
        DifferenceCase{"equal figures", "7577", "7577", ".", "0"},
        DifferenceCase{"a figure below its base", "7291", "7577", ".", "-286"},
        DifferenceCase{"zero minus a number", "0", "12.5", ".", "-12.5"},
        DifferenceCase{"a figure in exponent notation", "1E+15", "1", ".", "999999999999999"},
        DifferenceCase{"a difference of sixteen digits", "1E+16", "1", ",", "9,999999999999999E+15"},
        DifferenceCase{"a difference just below the fixed range", "0,0001", "0,00005", ",", "5E-05"},
        DifferenceCase{"a difference at the bottom of the fixed range", "0.0001", "0", ".", "0.0001"},
        DifferenceCase{"a lowercase exponent and a plus sign", "+2e3", "1", ".", "1999"},
        // Doubles hold neither figure exactly.
        DifferenceCase{"currencies of nineteen digits", "922337203685477.5807", "-922337203685477.5808", ".",
                       "1.8446744073709551615E+15"},
        DifferenceCase{"many decimals", "0.333333333333333", "0.000000000000001", ".", "0.333333333333332"},
        DifferenceCase{"the double range both ways", "1.79769313486232E+308", "-1.79769313486232E+308", ".",
                       "3.59538626972464E+308"},
        DifferenceCase{"figures six hundred orders apart", "1E+300", "-1E-300", ".",
                       "1." + std::string(599, '0') + "1E+300"},
        DifferenceCase{"an empty figure", "", "5", ".", kDash},
        DifferenceCase{"an empty base", "5", "", ".", kDash},
        DifferenceCase{"a text of spaces", "  ", "5", ".", kDash},
        DifferenceCase{"letters", "abc", "1", ".", kDash},
        DifferenceCase{"a comma where the separator is a point", "1,5", "1", ".", kDash},
        DifferenceCase{"two separators", "1.2.3", "1", ".", kDash},
        DifferenceCase{"an exponent without digits", "1E", "1", ".", kDash},
        DifferenceCase{"a separator alone", ".", "1", ".", kDash},
        // A lowest limb summing to exactly 10^18 carries into the next
        // (the last digits are not zeros, which would move into the
        // exponent); equal lowest limbs borrow nothing from the next.
        DifferenceCase{"a sum carrying at exactly a limb", "1500000000000000001", "-499999999999999999", ".",
                       "2E+18"},
        DifferenceCase{"a difference of equal lowest limbs", "1000000000000000005", "5", ".", "1E+18"},
        // The first digit up to 10^10000, the last down to 10^-10000, the
        // exponent as written up to 20000 (all that limits a zero, which
        // has no digits).
        DifferenceCase{"a first digit at the limit", "1E+10000", "0", ".", "1E+10000"},
        DifferenceCase{"an exponent beyond the limit", "1E+10001", "0", ".", kDash},
        DifferenceCase{"a first digit at the limit by its digits", "12E+9999", "0", ".", "1.2E+10000"},
        DifferenceCase{"a first digit beyond the limit by its digits", "12E+10000", "0", ".", kDash},
        DifferenceCase{"a last digit at the limit", "1E-10000", "0", ".", "1E-10000"},
        DifferenceCase{"a last digit beyond the limit", "1E-10001", "0", ".", kDash},
        DifferenceCase{"a last digit at the limit by its decimals", "0.1E-9999", "0", ".", "1E-10000"},
        DifferenceCase{"a last digit beyond the limit by its decimals", "0.01E-9999", "0", ".", kDash},
        DifferenceCase{"a zero with an exponent at twice the limit", "0E+20000", "5", ".", "-5"},
        DifferenceCase{"a zero with an exponent beyond twice the limit", "0E+20001", "5", ".", kDash}),
    common::NameOf<DifferenceCase>);
// clang-format on

// A whole number of units of 10^-scale written with the separator and no
// trailing zeros after it: "-12,5" for -125 at scale 1.
std::string Scaled(std::int64_t units, int scale, const std::string& separator) {
    std::array<char, 32> buffer{};
    // Negated as unsigned, because the lowest int64 has no positive counterpart and negating it as
    // signed would overflow.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    // A 64-bit magnitude has at most 20 digits, so the buffer of 32 always suffices and ec needs
    // no test.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string digits(buffer.data(), end);
    // Pads to scale + 1 digits, so that one digit is left before the separator: 5 at scale 3
    // becomes "0005" and ends as "0.005". The subtractions of scale below rely on this and would
    // wrap on a shorter text.
    if (digits.size() <= static_cast<std::size_t>(scale)) {
        digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
    }
    std::string integer = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);
    // With nothing but zeros, or at scale 0 nothing at all, the search returns npos; adding 1
    // wraps to 0 and the whole fraction goes. "500" keeps its "5".
    fraction.erase(fraction.find_last_not_of('0') + 1);
    // The sign comes from the units, so zero never gets a minus.
    std::string text = units < 0 ? "-" : "";
    text += integer;
    if (!fraction.empty()) text += separator + fraction;
    return text;
}

// Figures of up to four decimals, each below 4 × 10^14, so that their
// difference stays within the fixed range: it is the difference of two
// integers at the larger scale, which int64 holds.
TEST(FigureDifferenceProperty, EqualsTheDifferenceOfScaledIntegers) {
    // The fixed seed makes a failing pair come up again on the next run with the same standard
    // library.
    std::mt19937 rng(7);
    // Scaling up by at most 10^4 gives magnitudes below 4 × 10^18 and differences below 8 × 10^18,
    // under the int64 limit of about 9.22 × 10^18. Wider bounds or more decimals could overflow.
    std::uniform_int_distribution<std::int64_t> units(-399'999'999'999'999, 399'999'999'999'999);
    std::uniform_int_distribution<int> scales(0, 4);
    for (const std::string separator : {".", ","}) {
        for (int i = 0; i < 2000; ++i) {
            const int scaleA = scales(rng), scaleB = scales(rng);
            // Some figures small, so that a difference has leading zeros
            // after the separator.
            const std::int64_t a = units(rng) >> (i % 3 == 0 ? 40 : 0);
            // The shift by 40 bits leaves values from -364 to 363. Both numbers are small when i
            // is a multiple of 15.
            const std::int64_t b = units(rng) >> (i % 5 == 0 ? 40 : 0);
            const int scale = std::max(scaleA, scaleB);
            // Copies, since a and b themselves are still written at their own scales below.
            std::int64_t alignedA = a, alignedB = b;
            // At most one of these two loops runs, as one number already has the larger scale: 125
            // at scale 1 becomes 12500 at scale 3.
            for (int s = scaleA; s < scale; ++s) alignedA *= 10;
            for (int s = scaleB; s < scale; ++s) alignedB *= 10;
            const std::string figure = Scaled(a, scaleA, separator), base = Scaled(b, scaleB, separator);
            EXPECT_EQ(FigureDifference(figure, base, separator), Scaled(alignedA - alignedB, scale, separator))
                << figure << " - " << base;
        }
    }
}

struct OrderCase {
    const char* what;
    std::string left;
    std::string right;
    // How left stands to right; the test derives the opposite direction from it.
    std::strong_ordering order;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.what; }

class DecimalOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(DecimalOrder, ComparesTheNumbersWritten) {
    const OrderCase& c = GetParam();
    const auto left = ReadDecimal(c.left, ".");
    const auto right = ReadDecimal(c.right, ".");
    // Has to stop the test here, as the lines below dereference both optionals.
    ASSERT_TRUE(left && right);
    EXPECT_TRUE(Compare(*left, *right) == c.order);
    // The <=> binds tighter than ==, so the right side is the expected order reversed: less
    // becomes greater, and equal stays equal.
    EXPECT_TRUE(Compare(*right, *left) == 0 <=> c.order);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalOrder,
    testing::Values(
        OrderCase{"trailing zeros", "0.1", "0.10", std::strong_ordering::equal},
        OrderCase{"an exponent against its digits", "1E+2", "100", std::strong_ordering::equal},
        OrderCase{"negative zero", "-0", "0", std::strong_ordering::equal},
        OrderCase{"negative numbers", "-2", "-1", std::strong_ordering::less},
        OrderCase{"a longer negative number", "-1.25", "-1.2", std::strong_ordering::less},
        OrderCase{"a longer positive number", "1.25", "1.2", std::strong_ordering::greater},
        OrderCase{"more integer digits", "10", "9.99", std::strong_ordering::greater},
        OrderCase{"a sign against a magnitude", "-1000", "1", std::strong_ordering::less},
        // The same double stands for both.
        OrderCase{"figures a double cannot tell apart", "922337203685477.5807", "922337203685477.5806",
                  std::strong_ordering::greater}),
    common::NameOf<OrderCase>);
// clang-format on

}  // namespace
