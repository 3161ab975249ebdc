// The numbers a written text shows, worked out by the C library alone, to
// check the writers and ParseCaption against.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace numeric::oracle {

// The number the 15-digit text of x shows: "%.15g", then strtod.
inline double ShownWith15Digits(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", x);
    return std::strtod(text, nullptr);
}

// The double nearest to count ten-thousandths, by strtod of its exact text.
inline double NearestToTenThousandths(std::int64_t count) {
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    char text[64];
    std::snprintf(text, sizeof text, "%s%llu.%04llu", count < 0 ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 10000),
                  static_cast<unsigned long long>(magnitude % 10000));
    return std::strtod(text, nullptr);
}

}  // namespace numeric::oracle
