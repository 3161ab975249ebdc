/*
 * Checks how numbers are read from text and written back to it. Most tests run from tables: each
 * row holds an input and its exact result, and gtest runs the test body once per row. Two readers
 * are held apart, a lenient one that takes the leading number of a text and gives 0 where there is
 * none, and a strict one that takes the whole text or raises a type mismatch. The writers that can
 * show a fraction get the decimal separator with each call. Faults arrive as CalcError, and the
 * tests compare its kind.
 */
#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include "common/case_names/case_names.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace numeric {
namespace {

// A text and the double its leading number must equal, without tolerance: "0.1" has to give the
// same double as the literal 0.1. The comparison does not tell 0 from -0.
struct InputCase {
    const char* text;
    double expected;
};

class ParseInputReads : public testing::TestWithParam<InputCase> {};
// Spaces, tabs and line feeds are skipped even between digits, so "1 2" is 12. Reading stops at
// the first character that cannot continue the number: "12,5" gives 12, as the comma is no decimal
// separator here, and "1e+" gives 1, as no digit follows the exponent sign.
TEST_P(ParseInputReads, TheLeadingNumber) {
    const double got = ParseInput(GetParam().text);
    EXPECT_EQ(got, GetParam().expected) << '"' << GetParam().text << '"';
}
// Hexadecimal and octal texts wrap to negative numbers by their width. Four hex digits fill 16
// bits, so &HFFFF is -1 and &H8000 is -32768, but a leading zero widens the number: &H0FFFF is
// 65535. At 32 bits it wraps again, &HFFFFFFFF being -1, and twelve zeros in front of that do not
// change it. In octal, &o177777 still fills 16 bits and is -1, while &O200000 is 65536.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseInputReads,
    testing::Values(InputCase{"", 0}, InputCase{"12,5", 12}, InputCase{"1 2", 12}, InputCase{"1 000", 1000},
                    InputCase{"1e3", 1000}, InputCase{"1.5E3", 1500}, InputCase{"-0.5", -0.5}, InputCase{"abc", 0},
                    InputCase{"5abc", 5}, InputCase{"25 pcs", 25}, InputCase{"&H10", 16}, InputCase{"&HFFFF", -1},
                    InputCase{"&h7fff", 32767}, InputCase{"&H8000", -32768}, InputCase{"&H10000", 65536},
                    InputCase{"&H0FFFF", 65535}, InputCase{"&HFFFFFFFF", -1}, InputCase{"&H7FFFFFFF", 2147483647},
                    InputCase{"&HFFZ", 255}, InputCase{"&H", 0}, InputCase{"&O17", 15}, InputCase{"&o177777", -1},
                    InputCase{"&O200000", 65536}, InputCase{"&O9", 0}, InputCase{"&O8", 0}, InputCase{"&O78", 7},
                    InputCase{"&H000000010", 16}, InputCase{"&H0000FFFF", 65535}, InputCase{"&H00000FFFF", 65535},
                    InputCase{"&H000000000000FFFFFFFF", -1}, InputCase{"&17", 0}, InputCase{"+7", 7},
                    InputCase{" \t-\n3", -3}, InputCase{".5", 0.5}, InputCase{"5.", 5}, InputCase{".", 0},
                    InputCase{"-", 0}, InputCase{"1.2.3", 1.2}, InputCase{"1e", 1}, InputCase{"1e+", 1},
                    InputCase{"2e-1x", 0.2}, InputCase{"1 e 3", 1000}, InputCase{"0.1", 0.1}, InputCase{"1e-400", 0},
                    InputCase{"0e99999999999999999999", 0}, InputCase{"--5", 0}, InputCase{"1,5", 1},
                    InputCase{"inf", 0}, InputCase{"nan", 0}, InputCase{"3.8181818181818183", 3.8181818181818183},
                    InputCase{"00012", 12}, InputCase{"4.9406564584124654e-324", 4.9406564584124654e-324}));

// Only the large end is a fault: 1e999 raises Overflow, while -1e-999 quietly becomes a zero.
TEST(ParseInput, NumbersBeyondTheDoubleRangeOverflow) {
    // A number written out in 329 digits, the largest double's leading ones
    // and then zeros: far beyond the range without an exponent.
    const std::string writtenOut = "17976931348623159" + std::string(312, '0');
    // The texts with a radix overflow at 32 bits, far below the double range: &H123456789 needs 33
    // bits, and &O40000000000 is 4 * 8^10 = 2^32, the first value that no longer fits.
    for (const std::string& text : {std::string("1e999"), std::string("-1e309"), writtenOut, std::string("&H123456789"),
                                    std::string("&O40000000000")}) {
        try {
            ParseInput(text);
            // Reached only if nothing was raised. The failure is not fatal, so the remaining texts
            // are still tried.
            ADD_FAILURE() << text;
        } catch (const CalcError& e) {
            EXPECT_EQ(e.kind(), FaultKind::Overflow) << text;
        }
    }
    // Since -0.0 == 0.0 holds, only the sign bit can show that the minus survives the underflow.
    EXPECT_TRUE(std::signbit(ParseInput("-1e-999")));
}

// How much of a text the leading-number rule reads: the windows mark a box
// whose text is not read whole and show what was left out.
struct ReadCase {
    const char* what;
    const char* text;
    double value;
    // Bytes taken from the start of the text, skipped spaces included. It is 0 when no number was
    // read, even if the text starts with spaces.
    std::size_t used;
};

class ReadInputTells : public testing::TestWithParam<ReadCase> {};
// Spaces after the number count as taken, so "25 pcs" uses 3 bytes. An exponent that never gets a
// digit is given back: "1e+" uses 1, while "2e\n3x" uses 4 because the 3 follows the line feed.
TEST_P(ReadInputTells, TheValueAndHowMuchOfTheTextItTook) {
    const ReadCase& c = GetParam();
    const InputRead read = ReadInput(c.text);
    EXPECT_EQ(read.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(read.used, c.used) << '"' << c.text << '"';
    // One rule: ParseInput reads the same value.
    EXPECT_EQ(ParseInput(c.text), c.value);
}
// A radix prefix counts in the length as well: "&HFFZ" uses 4 bytes and "&O78" uses 3. The last
// row shows that a decimal text is not cut to a 32-bit integer, as the half after -2147483648 is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadInputTells,
    testing::Values(
        ReadCase{"the empty text", "", 0, 0}, ReadCase{"a whole number", "1234", 1234, 4},
        ReadCase{"a comma stops the number", "1,5", 1, 1}, ReadCase{"a second point stops it", "1.2.3", 1.2, 3},
        ReadCase{"letters after the number", "25abc", 25, 2},
        ReadCase{"spaces before the rest are read", "25 pcs", 25, 3},
        ReadCase{"spaces inside and after are read", " 1 000 ", 1000, 7},
        ReadCase{"a line feed inside the exponent", "2e\n3x", 2000, 4},
        ReadCase{"an exponent letter without digits is left", "1e", 1, 1},
        ReadCase{"an exponent sign without digits is left", "1e+", 1, 1},
        ReadCase{"letters alone read no number", "abc", 0, 0}, ReadCase{"a sign alone reads no number", "-", 0, 0},
        ReadCase{"a point alone reads no number", ".", 0, 0},
        ReadCase{"leading spaces of a text without a number", "  x", 0, 0},
        ReadCase{"fullwidth digits read no number", "\xEF\xBC\x91\xEF\xBC\x92", 0, 0},
        ReadCase{"arabic-indic digits read no number", "\xD9\xA3\xD9\xA4", 0, 0},
        ReadCase{"a hexadecimal number", "&HFFZ", 255, 4}, ReadCase{"a hexadecimal prefix without digits", "&H", 0, 0},
        ReadCase{"an octal prefix before a non-octal digit", "&O9", 0, 0},
        ReadCase{"an octal number stopped by 8", "&O78", 7, 3}, ReadCase{"an ampersand without a radix", "&17", 0, 0},
        ReadCase{"the minimum integer with a half", "-2147483648.5", -2147483648.5, 13}),
    common::NameOf<ReadCase>);

// The separator is a string and not a char because it can be longer than one byte: U+066B in the
// cases below takes two in UTF-8.
struct CaptionCase {
    const char* text;
    const char* separator;
    double expected;
};

class ParseCaptionReads : public testing::TestWithParam<CaptionCase> {};
// Spaces around the number are accepted. Digits may be missing on one side of the separator, so
// ",5" is 0.5 and "5,E2" is 500.
TEST_P(ParseCaptionReads, TheWholeText) {
    EXPECT_EQ(ParseCaption(GetParam().text, GetParam().separator), GetParam().expected) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(Cases, ParseCaptionReads,
                         testing::Values(CaptionCase{"0.333333333333333", ".", 0.333333333333333},
                                         CaptionCase{"12,5", ",", 12.5}, CaptionCase{" -4.5 ", ".", -4.5},
                                         CaptionCase{"+3", ".", 3}, CaptionCase{"1E+15", ".", 1e15},
                                         CaptionCase{"-1,5E+20", ",", -1.5e20}, CaptionCase{"1E-05", ".", 1e-5},
                                         CaptionCase{",5", ",", 0.5}, CaptionCase{"5.", ".", 5},
                                         CaptionCase{"2147483648", ".", 2147483648.0}, CaptionCase{"1٫5", "٫", 1.5},
                                         CaptionCase{"5,", ",", 5}, CaptionCase{"5,E2", ",", 500},
                                         CaptionCase{"-,25", ",", -0.25}, CaptionCase{".5", ".", 0.5}));

// Where ParseInput stops and keeps what it has, ParseCaption refuses the text: "5abc", "1 2" and
// "1e" give 5, 12 and 1 there and a type mismatch here. A point is refused when the separator is a
// comma, and so is a grouping comma, as in "1,000.5".
TEST(ParseCaption, RejectsWhatIsNotANumber) {
    // The 0 in each case only fills the expected field, which this test does not read.
    for (const CaptionCase c :
         {CaptionCase{"", ".", 0}, CaptionCase{"   ", ".", 0}, CaptionCase{"12,5", ".", 0}, CaptionCase{"12.5", ",", 0},
          CaptionCase{"5abc", ".", 0}, CaptionCase{"1 2", ".", 0}, CaptionCase{"-", ".", 0}, CaptionCase{".", ".", 0},
          CaptionCase{"1e", ".", 0}, CaptionCase{"inf", ".", 0}, CaptionCase{"nan", ".", 0},
          CaptionCase{"&H10", ".", 0}, CaptionCase{"--1", ".", 0}, CaptionCase{"1,000.5", ".", 0}}) {
        try {
            ParseCaption(c.text, c.separator);
            ADD_FAILURE() << c.text;
        } catch (const CalcError& e) {
            EXPECT_EQ(e.kind(), FaultKind::TypeMismatch) << c.text;
        }
    }
    // "1E+400" is well formed but too large, so its fault must be Overflow and not the type
    // mismatch of a malformed text.
    try {
        ParseCaption("1E+400", ".");
        ADD_FAILURE();
    } catch (const CalcError& e) {
        EXPECT_EQ(e.kind(), FaultKind::Overflow);
    }
}

// One number and its text with each of the two separators. The texts are the same when no fraction
// is shown.
struct FormatCase {
    double x;
    const char* point;
    const char* comma;
};

class FormatDoubleWrites : public testing::TestWithParam<FormatCase> {};
TEST_P(FormatDoubleWrites, FifteenSignificantDigits) {
    EXPECT_EQ(FormatDouble(GetParam().x, "."), GetParam().point);
    EXPECT_EQ(FormatDouble(GetParam().x, ","), GetParam().comma);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDoubleWrites,
    testing::Values(FormatCase{0, "0", "0"}, FormatCase{-0.0, "0", "0"},
                    FormatCase{1.0 / 3, "0.333333333333333", "0,333333333333333"}, FormatCase{0.1 + 0.2, "0.3", "0,3"},
                    FormatCase{2.0 / 8, "0.25", "0,25"}, FormatCase{1234.5, "1234.5", "1234,5"},
                    FormatCase{100, "100", "100"}, FormatCase{-4.5, "-4.5", "-4,5"},
                    FormatCase{-0.25, "-0.25", "-0,25"},
                    FormatCase{123456789012345, "123456789012345", "123456789012345"},
                    FormatCase{999999999999999.4, "999999999999999", "999999999999999"},
                    FormatCase{-999999999999999, "-999999999999999", "-999999999999999"},
                    FormatCase{999999999999999.5, "1E+15", "1E+15"}, FormatCase{1e15, "1E+15", "1E+15"},
                    FormatCase{-1.5e20, "-1.5E+20", "-1,5E+20"}, FormatCase{0.0001, "0.0001", "0,0001"},
                    FormatCase{0.00001, "1E-05", "1E-05"}, FormatCase{-1.25e-7, "-1.25E-07", "-1,25E-07"},
                    FormatCase{1e300, "1E+300", "1E+300"}, FormatCase{2147483648.0, "2147483648", "2147483648"},
                    FormatCase{-1.25, "-1.25", "-1,25"}));

TEST(FormatInteger, DigitsAndSign) {
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-1000), "-1000");
    // The magnitude 2147483648 does not fit in an int32, so negating the number in its own type
    // before writing the digits would overflow.
    EXPECT_EQ(FormatInteger(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(FormatInteger(std::int16_t{138}), "138");
}

TEST(FormatCurrency, FourDecimalsWithoutTrailingZeros) {
    // A count is in ten-thousandths: 666667 stands for 66.6667, and 125000 for 12.5 once the
    // trailing zeros are dropped.
    const auto c = [](std::int64_t count) { return Currency::FromCount(count); };
    EXPECT_EQ(FormatCurrency(c(800000), "."), "80");
    EXPECT_EQ(FormatCurrency(c(666667), "."), "66.6667");
    EXPECT_EQ(FormatCurrency(c(125000), "."), "12.5");
    EXPECT_EQ(FormatCurrency(c(-2500), "."), "-0.25");
    EXPECT_EQ(FormatCurrency(c(-5000), ","), "-0,5");
    EXPECT_EQ(FormatCurrency(c(12345678), ","), "1234,5678");
    EXPECT_EQ(FormatCurrency(c(1), "."), "0.0001");
    EXPECT_EQ(FormatCurrency(c(0), "."), "0");
    // The lowest count has no positive counterpart in 64 bits, so this row catches a writer that
    // negates it as a signed number.
    EXPECT_EQ(FormatCurrency(c(std::numeric_limits<std::int64_t>::min()), "."), "-922337203685477.5808");
}

TEST(FormatValue, ShowsEachKindByItsWriter) {
    // A default-constructed value shows as an empty text, unlike a number 0, which shows as "0".
    EXPECT_EQ(FormatValue(CalcValue(), "."), "");
    EXPECT_EQ(FormatValue(DoubleValue(-1.25), ","), "-1,25");
    EXPECT_EQ(FormatValue(Int16Value(0), ","), "0");
    // The text comes out as it went in, although it was made with one separator and is written
    // with the other.
    EXPECT_EQ(FormatValue(TextValue("22000", ","), "."), "22000");
    EXPECT_EQ(FormatValue(CurrencyValue(Currency::FromCount(141897)), ","), "14,1897");
}

}  // namespace
}  // namespace numeric
