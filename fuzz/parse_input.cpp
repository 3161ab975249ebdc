// ParseInput on arbitrary bytes, as the text of an input box. Every text
// reads as a finite number or raises Overflow. A decimal number reads as the
// C library's strtod reads the text with the skipped spaces removed; an "&H"
// or "&O" text reads as the integer its digits give, by strtoull.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/outcome.h"
#include "numeric/number_text.h"

using numeric::FaultKind;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading-number rule by strtod, which reads the same decimal form but
// knows hexadecimal numbers, infinities and NaNs too: those reach it only
// where the rule reads a zero or nothing.
fuzz::Outcome DecimalByStrtod(std::string text) {
    const std::size_t digitsAt = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (!IsDigit(text[digitsAt]) && text[digitsAt] != '.') return fuzz::Value(0.0);  // no leading number
    if (text[digitsAt] == '0' && (text[digitsAt + 1] == 'x' || text[digitsAt + 1] == 'X')) text.resize(digitsAt + 1);
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return fuzz::Fault(FaultKind::Overflow);
    return fuzz::Value(value);
}

// "&H" and "&O" numbers: a hexadecimal one is 16 bits wide with up to four
// digits written and 32 bits with more (zeros before the eighth digit from
// the right widen nothing further); an octal one is as wide as its value
// needs. A value beyond 32 bits overflows.
fuzz::Outcome RadixByStrtoull(std::string_view afterPrefix, int base) {
    const char* digits = base == 16 ? "0123456789ABCDEFabcdef" : "01234567";
    const std::string run(afterPrefix.substr(0, std::min(afterPrefix.find_first_not_of(digits), afterPrefix.size())));
    errno = 0;
    const unsigned long long value = std::strtoull(run.c_str(), nullptr, base);
    if (errno == ERANGE || value > 0xFFFF'FFFFull) return fuzz::Fault(FaultKind::Overflow);
    const bool sixteenBits = base == 16 ? run.size() <= 4 : value <= 0xFFFFull;
    if (sixteenBits) return fuzz::Value(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
    return fuzz::Value(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

fuzz::Outcome Expected(std::string_view text) {
    std::string compact;
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return c != ' ' && c != '\t' && c != '\n'; });
    if (compact.size() >= 2 && compact[0] == '&') {
        const char letter = compact[1];
        if (letter == 'H' || letter == 'h') return RadixByStrtoull(std::string_view(compact).substr(2), 16);
        if (letter == 'O' || letter == 'o') return RadixByStrtoull(std::string_view(compact).substr(2), 8);
    }
    return DecimalByStrtod(compact);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fuzz::Outcome got = fuzz::OutcomeOf([&] { return numeric::ParseInput(text); });
    if (got.fault ? *got.fault != FaultKind::Overflow : !std::isfinite(got.value)) {
        fuzz::Finding("ParseInput gave " + fuzz::Describe(got));
    }
    fuzz::ExpectSame(got, Expected(text), "ParseInput");
    if (got.fault) return 0;

    // What the boxes' marks say was read: the part of the text read is
    // itself read whole, to the same value, and what is left starts with a
    // character the rule does not skip.
    const numeric::InputRead read = numeric::ReadInput(text);
    if (read.used > text.size()) fuzz::Finding("ReadInput used more than the text");
    if (read.used > 0) {
        const std::string_view taken = text.substr(0, read.used);
        const numeric::InputRead again = numeric::ReadInput(taken);
        if (again.used != taken.size()) fuzz::Finding("the part ReadInput read is not read whole");
        fuzz::ExpectSame(fuzz::OutcomeOf([&] { return again.value; }), got, "ReadInput of the part read");
    }
    if (read.used < text.size() && read.used > 0 &&
        (text[read.used] == ' ' || text[read.used] == '\t' || text[read.used] == '\n')) {
        fuzz::Finding("ReadInput left a skipped character at the start of the rest");
    }
    return 0;
}
