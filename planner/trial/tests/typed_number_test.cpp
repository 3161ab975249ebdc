// The numbers the player types into a sweep's form and the command line's
// rows: the whole text or nothing, with "." or the locale's separator.
#include <gtest/gtest.h>

#include <optional>

#include "common/case_names/case_names.h"
#include "planner/trial/typed_number.h"

namespace {

// A nullopt value marks a text that must be refused; a refusal is not the same as reading 0. The
// field what is the wording of the case, and separator is passed on as the locale's.
struct TypedCase {
    const char* what;
    const char* text;
    const char* separator;
    std::optional<double> value;
};

class TypedNumber : public testing::TestWithParam<TypedCase> {};

// The doubles are compared exactly, which holds because the accepted values, such as 0.5 and
// -2500, have an exact binary form. Refusals arise at different steps: "abc" fails on its
// characters, while "1e999" has only permitted ones and fails when it is converted.
TEST_P(TypedNumber, IsTheWholeTextOrNothing) {
    const TypedCase& c = GetParam();
    EXPECT_EQ(planner::ReadTypedNumber(c.text, c.separator), c.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedNumber,
    testing::Values(
        TypedCase{"an integer", "25", ",", 25.0},
        TypedCase{"spaces around", "  750 ", ".", 750.0},
        TypedCase{"the locales comma", "0,5", ",", 0.5},
        TypedCase{"a point with a comma locale", "0.5", ",", 0.5},
        TypedCase{"a comma with a point locale", "0,5", ".", std::nullopt},
        TypedCase{"two commas", "1,5,5", ",", std::nullopt},
        TypedCase{"a sign and an exponent", "-2.5e3", ".", -2500.0},
        TypedCase{"a plus sign", "+3", ".", 3.0},
        TypedCase{"letters", "abc", ".", std::nullopt},
        TypedCase{"a number then a unit", "12 шт", ".", std::nullopt},
        TypedCase{"nothing", "", ".", std::nullopt},
        TypedCase{"infinity", "inf", ".", std::nullopt},
        TypedCase{"not a number", "nan", ".", std::nullopt},
        TypedCase{"beyond the double range", "1e999", ".", std::nullopt}),
    common::NameOf<TypedCase>);
// clang-format on

TEST(TypedCount, TakesDigitsOnly) {
    // Spaces are trimmed before the digits are checked, so " 41 " passes. The point, the minus
    // sign and the empty text must each give nothing, not a shortened or zero count.
    EXPECT_EQ(planner::ReadTypedCount(" 41 "), 41u);
    EXPECT_EQ(planner::ReadTypedCount("4.5"), std::nullopt);
    EXPECT_EQ(planner::ReadTypedCount("-3"), std::nullopt);
    EXPECT_EQ(planner::ReadTypedCount(""), std::nullopt);
}

}  // namespace
