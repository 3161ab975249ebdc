// Every text the writers produce reads back through ParseCaption as the
// number it shows, with "." and with "," as the separator.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "numeric/number_text.h"
#include "numeric/tests/c_library_oracles.h"

namespace numeric {
namespace {

constexpr int kSamples = 200'000;

// Finite doubles of every magnitude: random bit patterns, with infinities
// and NaNs left out.
double RandomFiniteDouble(std::mt19937_64& rng) {
    for (;;) {
        const double x = std::bit_cast<double>(rng());
        if (std::isfinite(x)) return x;
    }
}

TEST(RoundTrip, FormatDoubleReadsBackAsTheNumberItShows) {
    std::mt19937_64 rng(20261222);
    for (int i = 0; i < kSamples; ++i) {
        const double x = i % 2 ? RandomFiniteDouble(rng)
                               : std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng),
                                            std::uniform_int_distribution<int>(-80, 80)(rng));
        for (const char* sep : {".", ","}) {
            const std::string text = FormatDouble(x, sep);
            const double back = ParseCaption(text, sep);
            ASSERT_EQ(back, oracle::ShownWith15Digits(x)) << text;
            ASSERT_EQ(FormatDouble(back, sep), text) << "a shown number is shown again the same way";
        }
    }
}

TEST(RoundTrip, FormatCurrencyReadsBackAsTheNearestDouble) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < kSamples; ++i) {
        const auto count =
            static_cast<std::int64_t>(i % 2 ? rng() : rng() >> std::uniform_int_distribution<int>(1, 63)(rng));
        const Currency c = Currency::FromCount(count);
        const double nearest = oracle::NearestToTenThousandths(count);
        for (const char* sep : {".", ","}) {
            ASSERT_EQ(ParseCaption(FormatCurrency(c, sep), sep), nearest) << count;
        }
        ASSERT_EQ(CurrencyToDouble(c), nearest) << count;
    }
}

TEST(RoundTrip, FormatIntegerReadsBackExactly) {
    std::mt19937_64 rng(11);
    for (int i = 0; i < kSamples; ++i) {
        const auto n = static_cast<std::int32_t>(rng());
        ASSERT_EQ(ParseCaption(FormatInteger(n), ","), n);
    }
    EXPECT_EQ(ParseCaption(FormatInteger(std::numeric_limits<std::int32_t>::min()), "."), -2147483648.0);
}

// The separators of every locale's kind: a point, a comma, one of two
// bytes, none, and those that would run into the number around them.
constexpr const char* kSeparators[] = {".", ",", "\u066B", "'", "", "1", "e", "-", " "};

// The number a writer says its text reads back as is, to the bit, the one
// ParseCaption reads from the text: a figure kept as that number computes
// as its text would.
void ExpectReadsBackAs(const CalcValue& value, std::string_view separator) {
    const std::optional<double> kept = ValueReadBack(value, separator);
    if (!kept) return;
    const std::string text = FormatValue(value, separator);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(ParseCaption(text, separator)), std::bit_cast<std::uint64_t>(*kept))
        << "«" << text << "» with «" << separator << "»";
}

TEST(RoundTrip, TheNumberAWriterKeepsIsTheOneItsTextReadsBackAs) {
    std::mt19937_64 rng(20261226);
    for (const double edge : {0.0, -0.0, 1e15 - 1, -(1e15 - 1), 1e15, 1e15 + 2, 0.5, -2.5, 4503599627370495.5}) {
        for (const char* separator : kSeparators) ExpectReadsBackAs(DoubleValue(edge), separator);
    }
    for (int i = 0; i < kSamples / 10; ++i) {
        const double whole = std::trunc(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(rng),
                                                   std::uniform_int_distribution<int>(0, 60)(rng)));
        const auto count =
            static_cast<std::int64_t>(i % 2 ? rng() : rng() >> std::uniform_int_distribution<int>(1, 63)(rng));
        for (const char* separator : kSeparators) {
            ExpectReadsBackAs(DoubleValue(whole), separator);
            ExpectReadsBackAs(DoubleValue(RandomFiniteDouble(rng)), separator);
            ExpectReadsBackAs(CurrencyValue(Currency::FromCount(count)), separator);
            ExpectReadsBackAs(CurrencyValue(Currency::FromCount(count / 10000 * 10000)), separator);
            ExpectReadsBackAs(Int32Value(static_cast<std::int32_t>(rng())), separator);
            ExpectReadsBackAs(Int16Value(static_cast<std::int16_t>(rng())), separator);
        }
    }
    // Kept where the shortcut pays: whole figures, and currency with a
    // point or a comma.
    EXPECT_EQ(DoubleReadBack(-0.0), std::optional<double>(0.0));
    EXPECT_EQ(DoubleReadBack(123456789012345.0), std::optional<double>(123456789012345.0));
    EXPECT_EQ(DoubleReadBack(0.5), std::nullopt);
    EXPECT_EQ(CurrencyReadBack(Currency::FromCount(12345), ","), std::optional<double>(1.2345));
    EXPECT_EQ(CurrencyReadBack(Currency::FromCount(12345), "1"), std::nullopt);
}

}  // namespace
}  // namespace numeric
