// Every text the writers produce reads back through ParseCaption as the
// number it shows, with "." and with "," as the separator.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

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

}  // namespace
}  // namespace numeric
