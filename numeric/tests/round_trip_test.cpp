// Every text the writers produce reads back through ParseCaption as the
// number it shows, with "." and with "," as the separator.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "numeric/number_text.h"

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

// The number a 15-digit text shows, by the C library: "%.15g" then strtod.
double ShownByCLibrary(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", x);
    return std::strtod(text, nullptr);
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
            ASSERT_EQ(back, ShownByCLibrary(x)) << text;
            ASSERT_EQ(FormatDouble(back, sep), text) << "a shown number is shown again the same way";
        }
    }
}

TEST(RoundTrip, FormatCurrencyReadsBackAsTheNearestDouble) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < kSamples; ++i) {
        const auto count = static_cast<std::int64_t>(i % 2 ? rng() : rng() >> std::uniform_int_distribution<int>(1, 63)(rng));
        const Currency c = Currency::FromCount(count);
        char text[64];
        std::snprintf(text, sizeof text, "%s%llu.%04llu", count < 0 ? "-" : "",
                      static_cast<unsigned long long>(count < 0 ? 0 - static_cast<std::uint64_t>(count) : count) / 10000,
                      static_cast<unsigned long long>(count < 0 ? 0 - static_cast<std::uint64_t>(count) : count) % 10000);
        const double nearest = std::strtod(text, nullptr);
        for (const char* sep : {".", ","}) {
            ASSERT_EQ(ParseCaption(FormatCurrency(c, sep), sep), nearest) << text;
        }
        ASSERT_EQ(CurrencyToDouble(c), nearest) << text;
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
