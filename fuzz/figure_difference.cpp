// The exact difference of two figures on any texts. The first byte chooses
// the separator ("," when it is a comma, else "."); the rest is the figure,
// a NUL byte, then the base. A text reads as a number exactly when
// ParseCaption takes it (short of the exponent limit, which only a text
// with an exponent reaches); the number written back reads as ParseCaption
// reads the text (a zero of either sign as a zero); the difference plus the base is the figure, to the last
// digit, and its sign is the order of the two.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/outcome.h"
#include "numeric/number_text.h"
#include "planner/trial/decimal.h"

using planner::Decimal;

namespace {

bool HasExponentLetter(std::string_view text) { return text.find_first_of("Ee") != std::string_view::npos; }

std::optional<Decimal> ReadChecked(const std::string& text, const std::string& separator) {
    std::optional<Decimal> number = planner::ReadDecimal(text, separator);
    const fuzz::Outcome caption = fuzz::OutcomeOf([&] { return numeric::ParseCaption(text, separator); });
    const bool captionNumber = caption.fault != numeric::FaultKind::TypeMismatch;
    if (number.has_value() && !captionNumber) fuzz::Finding("a number ParseCaption refuses: " + text);
    if (!number.has_value() && captionNumber && !HasExponentLetter(text)) {
        fuzz::Finding("no number where ParseCaption reads one: " + text);
    }
    if (!number) return number;
    const std::string written = planner::WriteDecimal(*number, separator);
    const fuzz::Outcome again = fuzz::OutcomeOf([&] { return numeric::ParseCaption(written, separator); });
    // A zero is written "0" whatever its sign ("-0", or too small for a double).
    const bool zeros = !again.fault && !caption.fault && again.value == 0 && caption.value == 0;
    if (!zeros) fuzz::ExpectSame(again, caption, "\"" + text + "\" written back as \"" + written + "\"");
    return number;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string separator = data[0] == ',' ? "," : ".";
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t nul = rest.find('\0');
    const std::string figure(rest.substr(0, nul));
    const std::string base(nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1));

    const std::optional<Decimal> a = ReadChecked(figure, separator);
    const std::optional<Decimal> b = ReadChecked(base, separator);
    const std::string difference = planner::FigureDifference(figure, base, separator);
    if (!a || !b) {
        if (difference != planner::kNoDifference) fuzz::Finding("a difference without two numbers: " + difference);
        return 0;
    }
    const Decimal d = planner::Subtract(*a, *b);
    if (difference != planner::WriteDecimal(d, separator)) fuzz::Finding("the difference written otherwise");
    if (!(planner::Subtract(d, planner::Subtract(Decimal{}, *b)) == *a)) {
        fuzz::Finding("the difference plus the base is not the figure: " + difference);
    }
    if (planner::Compare(*a, *b) != planner::Compare(d, Decimal{})) fuzz::Finding("the order differs from the sign");
    return 0;
}
