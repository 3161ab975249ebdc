// The numbers a written text shows, worked out by the C library alone, to
// check the writers and ParseCaption against. That needs a C library whose
// printf and strtod round correctly, as glibc's do. On MinGW-w64 these are
// MinGW's own conversions, which libstdc++ chooses with
// __USE_MINGW_ANSI_STDIO, not those of msvcrt.dll, which are not held to
// correct rounding.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#if defined(__MINGW32__) && !__USE_MINGW_ANSI_STDIO
#error "The oracles need MinGW's own printf and strtod: build with __USE_MINGW_ANSI_STDIO=1."
#endif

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
