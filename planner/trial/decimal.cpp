// The digits are turned into numbers and back by std::from_chars and
// std::to_chars only, eighteen at a time: a magnitude is a sequence of
// limbs in base 10^18, least significant first, which an unsigned 64-bit
// integer holds with room for the carry.
#include "planner/trial/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>
#include <vector>

namespace planner {

namespace {

constexpr std::size_t kLimbDigits = 18;
// Must stay 10 to the power kLimbDigits: ToLimbs and ToDigits cut and pad by the digit count,
// while the carries and borrows use the base.
constexpr std::uint64_t kLimbBase = 1'000'000'000'000'000'000;
using Limbs = std::vector<std::uint64_t>;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Moves pos past a run of digits and returns the run, which may be empty. The result is a view
// into text and lives no longer than it.
std::string_view ScanDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// The exponent's digits as a number, or nothing beyond the limit (an
// exponent of more digits than an int32 holds is far beyond it).
std::optional<std::int32_t> ExponentValue(std::string_view digits, bool negative) {
    // Leading zeros are skipped and an exponent of zeros alone is 0. The bound here is twice the
    // final limit, because a long fraction can bring a larger written exponent back into range;
    // ReadDecimal checks the finished number.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return 0;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data() + first, digits.data() + digits.size(), value);
    if (ec != std::errc() || value > 2 * kDecimalExponentLimit) return std::nullopt;
    return negative ? -value : value;
}

// The digits with `zeros` zeros after them, as limbs.
Limbs ToLimbs(std::string_view digits, std::size_t zeros) {
    std::string all(digits);
    all.append(zeros, '0');
    Limbs limbs;
    limbs.reserve(all.size() / kLimbDigits + 1);
    // Cuts from the end, so that each limb but the last holds a full 18 digits:
    // "12345678901234567890" becomes 345678901234567890, then 12.
    for (std::size_t end = all.size(); end > 0;) {
        const std::size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
        std::uint64_t limb = 0;
        std::from_chars(all.data() + begin, all.data() + end, limb);
        limbs.push_back(limb);
        end = begin;
    }
    return limbs;
}

// The limbs' digits, with no leading zero; "" for zero.
std::string ToDigits(const Limbs& limbs) {
    std::string digits;
    digits.reserve(limbs.size() * kLimbDigits);
    std::array<char, 24> buffer{};
    bool leading = true;
    for (auto limb = limbs.rbegin(); limb != limbs.rend(); ++limb) {
        if (leading && *limb == 0) continue;
        const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *limb);
        const auto written = static_cast<std::size_t>(end - buffer.data());
        // Below the first nonzero limb, each limb needs its own zeros back: limbs 5 and 1 stand
        // for 10^18 + 5, and without the padding would read "15".
        if (!leading) digits.append(kLimbDigits - written, '0');
        digits.append(buffer.data(), written);
        leading = false;
    }
    return digits;
}

std::strong_ordering CompareLimbs(const Limbs& left, const Limbs& right) {
    const std::size_t size = std::max(left.size(), right.size());
    // Runs from the most significant limb down, a missing limb counting as zero, so operands of
    // different lengths or with zero limbs on top compare correctly.
    for (std::size_t i = size; i-- > 0;) {
        const std::uint64_t l = i < left.size() ? left[i] : 0;
        const std::uint64_t r = i < right.size() ? right[i] : 0;
        if (l != r) return l <=> r;
    }
    return std::strong_ordering::equal;
}

Limbs AddLimbs(const Limbs& left, const Limbs& right) {
    // The extra limb takes the final carry; where there is none it stays zero and ToDigits drops
    // it.
    Limbs sum(std::max(left.size(), right.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        const std::uint64_t s = (i < left.size() ? left[i] : 0) + (i < right.size() ? right[i] : 0) + carry;
        carry = s >= kLimbBase ? 1 : 0;
        sum[i] = s - carry * kLimbBase;
    }
    return sum;
}

// larger - smaller, where larger is not below smaller.
Limbs SubtractLimbs(const Limbs& larger, const Limbs& smaller) {
    Limbs difference(larger.size(), 0);
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < larger.size(); ++i) {
        const std::uint64_t take = (i < smaller.size() ? smaller[i] : 0) + borrow;
        borrow = larger[i] < take ? 1 : 0;
        // The base is added before the subtraction, so the unsigned value does not wrap. A borrow
        // left after the last limb would be lost, hence the precondition that larger is not below
        // smaller.
        difference[i] = larger[i] + borrow * kLimbBase - take;
    }
    return difference;
}

// digits × 10^exponent with the trailing zeros of digits moved into the
// exponent; zero has no digits and is never negative.
Decimal Normalised(bool negative, std::string digits, std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return Decimal{};
    const std::size_t last = digits.find_last_not_of('0');
    // Counts the trailing zeros while digits still has its full length, so it has to come before
    // the cut. "01200" with exponent -3 becomes "12" with exponent -1, that is 1.2.
    exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
    digits = digits.substr(first, last + 1 - first);
    return Decimal{negative, std::move(digits), static_cast<std::int32_t>(exponent)};
}

// The sum of two numbers, aligned at the lower of their exponents.
Decimal Add(const Decimal& left, const Decimal& right) {
    if (left.digits.empty()) return right;
    if (right.digits.empty()) return left;
    // The number with the higher exponent gets zeros appended until both count the same unit: 1.5
    // + 0.25 is 15 and 25 at exponents -1 and -2, added as 150 + 25 = 175 at -2.
    const std::int32_t exponent = std::min(left.exponent, right.exponent);
    const Limbs l = ToLimbs(left.digits, static_cast<std::size_t>(left.exponent - exponent));
    const Limbs r = ToLimbs(right.digits, static_cast<std::size_t>(right.exponent - exponent));
    if (left.negative == right.negative) return Normalised(left.negative, ToDigits(AddLimbs(l, r)), exponent);
    // With opposite signs the smaller magnitude is taken from the larger, whose sign the result
    // keeps. Equal magnitudes return the unsigned zero.
    const std::strong_ordering order = CompareLimbs(l, r);
    if (order == std::strong_ordering::equal) return Decimal{};
    if (order == std::strong_ordering::greater)
        return Normalised(left.negative, ToDigits(SubtractLimbs(l, r)), exponent);
    return Normalised(right.negative, ToDigits(SubtractLimbs(r, l)), exponent);
}

// The decimal exponent of the first digit: 0 for 1 to 9.99…
std::int64_t Order(const Decimal& number) {
    return static_cast<std::int64_t>(number.exponent) + static_cast<std::int64_t>(number.digits.size()) - 1;
}

// Writes the sign always and at least two digits: -5 gives "E-05", 120 gives "E+120".
std::string ExponentText(std::int64_t order) {
    std::array<char, 24> buffer{};
    const std::int64_t magnitude = order < 0 ? -order : order;
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string text = order < 0 ? "E-" : "E+";
    if (end - buffer.data() < 2) text += '0';
    text.append(buffer.data(), end);
    return text;
}

}  // namespace

// Accepts spaces at the ends, a sign, digits with an optional separator, and an exponent, and
// gives nothing for any other text. The value is kept exactly, without passing through a double.
std::optional<Decimal> ReadDecimal(std::string_view text, std::string_view separator) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    std::size_t pos = 0;
    bool negative = false;
    if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
    const std::string_view integer = ScanDigits(text, pos);
    std::string_view fraction;
    // With an empty separator no fraction is read. Digits on one side are enough, so "5," and ",5"
    // are numbers while "," alone is refused below.
    if (!separator.empty() && text.substr(pos, separator.size()) == separator) {
        pos += separator.size();
        fraction = ScanDigits(text, pos);
    }
    if (integer.empty() && fraction.empty()) return std::nullopt;
    std::int32_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool exponentNegative = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponentNegative = text[pos++] == '-';
        const std::string_view digits = ScanDigits(text, pos);
        if (digits.empty()) return std::nullopt;
        const std::optional<std::int32_t> value = ExponentValue(digits, exponentNegative);
        if (!value) return std::nullopt;
        exponent = *value;
    }
    // Anything left over makes the whole text no number, so "12 500" is refused at its inner
    // space.
    if (pos != text.size()) return std::nullopt;

    std::string digits(integer);
    digits += fraction;
    // Each fraction digit lowers the exponent by one: "40,50" is 4050 at -2, normalised to 405 at
    // -1.
    Decimal number = Normalised(negative, std::move(digits),
                                static_cast<std::int64_t>(exponent) - static_cast<std::int64_t>(fraction.size()));
    // Checks the last digit's place at the low end and the first digit's at the high end. This
    // also bounds how many zeros Add has to append when it aligns two numbers read here.
    if (!number.digits.empty() && (number.exponent < -kDecimalExponentLimit || Order(number) > kDecimalExponentLimit)) {
        return std::nullopt;
    }
    return number;
}

std::strong_ordering Compare(const Decimal& left, const Decimal& right) {
    const auto sign = [](const Decimal& d) { return d.digits.empty() ? 0 : d.negative ? -1 : 1; };
    if (sign(left) != sign(right)) return sign(left) <=> sign(right);
    if (sign(left) == 0) return std::strong_ordering::equal;
    // Without trailing zeros, numbers whose first digits stand at the same
    // order compare as their digit strings do.
    std::strong_ordering magnitude = Order(left) <=> Order(right);
    // 40.5 and 41 both have order 1, and "405" sorts before "41". A string that is a prefix of the
    // other is the smaller, as 4 at exponent 1 is below 40.5.
    if (magnitude == std::strong_ordering::equal) magnitude = left.digits.compare(right.digits) <=> 0;
    // Of two negative numbers the one with the larger magnitude is the smaller, so the order is
    // reversed.
    return left.negative ? 0 <=> magnitude : magnitude;
}

Decimal Subtract(const Decimal& minuend, const Decimal& subtrahend) {
    Decimal negated = subtrahend;
    // A zero keeps its sign unset, as the normal form requires.
    if (!negated.digits.empty()) negated.negative = !negated.negative;
    return Add(minuend, negated);
}

std::string WriteDecimal(const Decimal& number, std::string_view separator) {
    if (number.digits.empty()) return "0";
    const std::string& digits = number.digits;
    const std::int64_t order = Order(number);
    std::string text = number.negative ? "-" : "";
    // Orders -4 to 14 are written out in full and others with an exponent: 0.0001 stays as it is,
    // 0.00001 becomes "1E-05" and 10^15 becomes "1E+15".
    if (order < -4 || order >= 15) {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text.append(digits, 1);
        }
        return text + ExponentText(order);
    }
    if (number.exponent >= 0) {
        text += digits;
        text.append(static_cast<std::size_t>(number.exponent), '0');
    } else if (order >= 0) {
        // A negative exponent means some digits lie past the point, so the fraction is not empty:
        // 3279 at -1 has order 2, giving three integer digits and "327,9".
        const auto integerDigits = static_cast<std::size_t>(order + 1);
        text.append(digits, 0, integerDigits);
        text += separator;
        text.append(digits, integerDigits);
    } else {
        text += '0';
        text += separator;
        // Fills the places between the point and the first digit: 5 at exponent -3 has order -3,
        // so two zeros give "0,005".
        text.append(static_cast<std::size_t>(-order - 1), '0');
        text += digits;
    }
    return text;
}

// Both texts are read and the result written with the same separator, with no rounding: "7567,21"
// less "7600" is 756721 - 760000 at exponent -2, written "-32,79". If either text is no number,
// the result is kNoDifference.
std::string FigureDifference(std::string_view figure, std::string_view base, std::string_view separator) {
    const std::optional<Decimal> minuend = ReadDecimal(figure, separator);
    const std::optional<Decimal> subtrahend = ReadDecimal(base, separator);
    if (!minuend || !subtrahend) return kNoDifference;
    return WriteDecimal(Subtract(*minuend, *subtrahend), separator);
}

}  // namespace planner
