// The writers read back: a double, an Int32 and a Currency taken from the
// bytes are written with "." or "," and read back by ParseCaption. A double
// comes back as the number its 15-digit text shows by the C library and is
// written the same way again; an Int32 comes back exactly; a Currency as the
// double nearest to it.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/outcome.h"
#include "numeric/number_text.h"
#include "numeric/tests/c_library_oracles.h"

namespace {

// The next sizeof(T) bytes as a T; missing bytes are zeros.
template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t n = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(bytes, data, n);
    data += n;
    size -= n;
    return std::bit_cast<T>(bytes);
}

void ExpectReadBack(const std::string& text, const char* separator, const fuzz::Outcome& expected, const char* writer) {
    fuzz::ExpectSame(fuzz::OutcomeOf([&] { return numeric::ParseCaption(text, separator); }), expected,
                     std::string(writer) + " wrote \"" + text + "\", read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* separator = Take<std::uint8_t>(data, size) & 1 ? "," : ".";
    const auto x = Take<double>(data, size);
    const auto n = Take<std::int32_t>(data, size);
    const numeric::Currency c = numeric::Currency::FromCount(Take<std::int64_t>(data, size));

    // The programs write only finite doubles: every calculated one has been
    // tested on the way.
    if (std::isfinite(x)) {
        const std::string text = numeric::FormatDouble(x, separator);
        const double shown = numeric::oracle::ShownWith15Digits(x);
        if (std::isinf(shown)) {
            // Within 5e-15 of the largest double the 15-digit text shows a
            // number beyond the double range, which reads back as Overflow
            // like any other such number.
            ExpectReadBack(text, separator, fuzz::Fault(numeric::FaultKind::Overflow), "FormatDouble");
        } else {
            ExpectReadBack(text, separator, fuzz::Value(shown == 0.0 ? 0.0 : shown),
                           "FormatDouble");  // -0 is written "0"
            if (numeric::FormatDouble(shown, separator) != text)
                fuzz::Finding("FormatDouble wrote \"" + text + "\" once, not again");
        }
    }
    ExpectReadBack(numeric::FormatInteger(n), separator, fuzz::Value(n), "FormatInteger");
    ExpectReadBack(numeric::FormatCurrency(c, separator), separator,
                   fuzz::Value(numeric::oracle::NearestToTenThousandths(c.count)), "FormatCurrency");
    return 0;
}
