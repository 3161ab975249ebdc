// The scanners decide which characters form a number and hand a plain
// "digits[.digits][e[sign]digits]" text to std::from_chars, which does the
// decimal conversion with correct rounding; the writers lay out what
// std::to_chars produces.
#include "numeric/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace numeric {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e'; }

// The parts of a decimal number as scanned.
struct DecimalParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool hasExponent = false;
    bool exponentNegative = false;
    std::string_view exponentDigits;
    // The whole number as written, where std::from_chars reads it as it
    // stands (no "+" before it, "." as its decimal point); else empty.
    std::string_view asWritten;

    bool HasDigits() const { return !integerDigits.empty() || !fractionDigits.empty(); }
};

// A rough decimal order of magnitude of a nonzero number: positive when it
// is at least 1. It only tells an overflow from an underflow, which lie more
// than 600 orders apart, so the exponent may saturate.
std::int64_t DecimalOrder(const DecimalParts& p) {
    std::int64_t exponent = 0;
    for (char c : p.exponentDigits) {
        exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000'000);
    }
    if (p.exponentNegative) exponent = -exponent;
    const auto firstNonzero = p.integerDigits.find_first_not_of('0');
    if (firstNonzero != std::string_view::npos) {
        return exponent + static_cast<std::int64_t>(p.integerDigits.size() - firstNonzero);
    }
    const auto leadingZeros = p.fractionDigits.find_first_not_of('0');
    return exponent - static_cast<std::int64_t>(leadingZeros);
}

std::string PlainText(const DecimalParts& p);

// The double nearest to the scanned number; Overflow beyond the double range.
double ToDouble(const DecimalParts& p) {
    std::string plain;
    std::string_view text = p.asWritten;
    if (text.empty()) {
        plain = PlainText(p);
        text = plain;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (DecimalOrder(p) > 0) throw CalcError(FaultKind::Overflow);
        return p.negative ? -0.0 : 0.0;  // below the smallest subnormal
    }
    if (ec != std::errc() || end != text.data() + text.size()) throw CalcError(FaultKind::TypeMismatch);
    return value;
}

// The number as "-digits.digits" and "e-digits".
std::string PlainText(const DecimalParts& p) {
    std::string plain;
    plain.reserve(p.integerDigits.size() + p.fractionDigits.size() + p.exponentDigits.size() + 4);
    if (p.negative) plain += '-';
    if (p.integerDigits.empty()) plain += '0';
    plain += p.integerDigits;
    if (!p.fractionDigits.empty()) {
        plain += '.';
        plain += p.fractionDigits;
    }
    if (p.hasExponent) {
        plain += 'e';
        if (p.exponentNegative) plain += '-';
        plain += p.exponentDigits;
    }
    return plain;
}

// Scans digits starting at pos, moving pos past them.
std::string_view ScanDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return text.substr(start, pos - start);
}

// An exponent at pos: E or e, an optional sign, at least one digit. When no
// exponent stands there, pos stays.
void ScanExponent(std::string_view text, std::size_t& pos, DecimalParts& parts) {
    if (pos >= text.size() || !IsExponentLetter(text[pos])) return;
    std::size_t p = pos + 1;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    const std::string_view digits = ScanDigits(text, p);
    if (digits.empty()) return;
    parts.hasExponent = true;
    parts.exponentNegative = negative;
    parts.exponentDigits = digits;
    pos = p;
}

bool IsSkippedInInput(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// "&H" and "&O" integers: the digits after the prefix, read as far as they
// go; count is set to how many there were.
double ParseRadixInteger(std::string_view digits, int base, std::size_t& count) {
    const auto isRadixDigit = [base](char c) {
        if (base == 8) return c >= '0' && c <= '7';
        return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    std::size_t n = 0;
    while (n < digits.size() && isRadixDigit(digits[n])) ++n;
    count = n;
    digits = digits.substr(0, n);
    if (base == 16) {
        // Zeros before the eighth digit from the right do not widen the
        // number: &H000000010 is &H00000010, a 32-bit 16.
        while (digits.size() > 8 && digits.front() == '0') digits.remove_prefix(1);
        if (digits.size() > 8) throw CalcError(FaultKind::Overflow);
    }
    const auto significant = digits.find_first_not_of('0');
    if (significant == std::string_view::npos) return 0.0;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data() + significant, digits.data() + digits.size(), value, base);
    if (ec != std::errc() || value > 0xFFFF'FFFFu) throw CalcError(FaultKind::Overflow);
    // Hexadecimal numbers take their width from the digits written (up to
    // four make a 16-bit number); octal ones from their value.
    const bool sixteenBits = base == 16 ? digits.size() <= 4 : value <= 0xFFFFu;
    if (sixteenBits) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// The leading number of a text with nothing to skip; used is set to how
// many characters it took, 0 when there is no number.
double ReadCompact(std::string_view t, std::size_t& used) {
    used = 0;
    if (t.size() >= 2 && t[0] == '&') {
        const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : (t[1] == 'O' || t[1] == 'o') ? 8 : 0;
        if (base == 0) return 0.0;
        std::size_t digits = 0;
        const double value = ParseRadixInteger(t.substr(2), base, digits);
        if (digits > 0) used = 2 + digits;
        return value;
    }

    DecimalParts parts;
    std::size_t pos = 0;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) parts.negative = t[pos++] == '-';
    parts.integerDigits = ScanDigits(t, pos);
    if (pos < t.size() && t[pos] == '.') {
        ++pos;
        parts.fractionDigits = ScanDigits(t, pos);
    }
    if (!parts.HasDigits()) return 0.0;
    ScanExponent(t, pos, parts);
    if (t[0] != '+') parts.asWritten = t.substr(0, pos);
    const double value = ToDouble(parts);
    used = pos;
    return value;
}

}  // namespace

InputRead ReadInput(std::string_view text) {
    InputRead read;
    // Most texts have nothing to skip and are read where they stand.
    if (std::none_of(text.begin(), text.end(), IsSkippedInInput)) {
        read.value = ReadCompact(text, read.used);
        return read;
    }
    // The text without what is skipped, and where each of its characters
    // stands in the text as typed.
    std::string compact;
    std::vector<std::size_t> origin;
    compact.reserve(text.size());
    origin.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsSkippedInInput(text[i])) continue;
        compact += text[i];
        origin.push_back(i);
    }
    std::size_t used = 0;
    read.value = ReadCompact(compact, used);
    // What follows the number starts at the next character not skipped.
    if (used == 0) {
        read.used = 0;
    } else {
        read.used = used < origin.size() ? origin[used] : text.size();
    }
    return read;
}

double ParseInput(std::string_view text) { return ReadInput(text).value; }

double ParseCaption(std::string_view text, std::string_view separator) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) throw CalcError(FaultKind::TypeMismatch);
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    DecimalParts parts;
    std::size_t pos = 0;
    if (text[pos] == '+' || text[pos] == '-') parts.negative = text[pos++] == '-';
    parts.integerDigits = ScanDigits(text, pos);
    bool separated = false;
    if (!separator.empty() && text.substr(pos, separator.size()) == separator) {
        separated = true;
        pos += separator.size();
        parts.fractionDigits = ScanDigits(text, pos);
    }
    if (!parts.HasDigits()) throw CalcError(FaultKind::TypeMismatch);
    ScanExponent(text, pos, parts);
    if (pos != text.size()) throw CalcError(FaultKind::TypeMismatch);
    if (text[0] != '+' && (separator == "." || !separated)) parts.asWritten = text;
    return ToDouble(parts);
}

std::optional<double> DoubleReadBack(double x) {
    if (x == 0.0) return 0.0;
    if (!(std::abs(x) < 1e15) || static_cast<double>(static_cast<std::int64_t>(x)) != x) return std::nullopt;
    return x;
}

std::optional<double> CurrencyReadBack(Currency c, std::string_view separator) {
    const bool pointLike = !separator.empty() && separator.find_first_of("0123456789+-eE ") == std::string_view::npos;
    if (!pointLike && c.count % 10000 != 0) return std::nullopt;
    return CurrencyToDouble(c);
}

std::optional<double> ValueReadBack(const CalcValue& value, std::string_view separator) {
    switch (value.kind()) {
        case Kind::Int16: return value.AsInt16();
        case Kind::Int32: return value.AsInt32();
        case Kind::Double: return DoubleReadBack(value.AsDouble());
        case Kind::Currency: return CurrencyReadBack(value.AsCurrency(), separator);
        case Kind::Empty:
        case Kind::Text: return std::nullopt;
    }
    return std::nullopt;
}

std::string FormatDouble(double x, std::string_view separator) {
    if (x == 0.0) return "0";
    // A whole number of at most 15 digits is written as it stands, the
    // same digits "%.15g" gives; most report figures are such numbers. Below
    // 10^15 the conversion to 64 bits is exact for a whole number, and
    // drops the fraction of any other.
    if (std::abs(x) < 1e15) {
        const auto whole = static_cast<std::int64_t>(x);
        if (static_cast<double>(whole) == x) {
            std::array<char, 24> digits{};
            const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), whole);
            return std::string(digits.data(), end);
        }
    }
    // "%.15g" layout: 15 significant digits, trailing zeros dropped, fixed
    // notation for decimal exponents from -4 to 14, otherwise d.ddde+XX.
    std::array<char, 32> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::general, 15);
    // Laid out in the buffer and copied once: a report writes several such
    // figures, and a sweep thousands of reports.
    std::replace(buffer.data(), end, 'e', 'E');
    const std::string_view written(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const std::size_t point = written.find('.');
    if (point == std::string_view::npos) return std::string(written);
    std::string text;
    text.reserve(written.size() - 1 + separator.size());
    text.append(written.substr(0, point)).append(separator).append(written.substr(point + 1));
    return text;
}

std::string FormatInteger(std::int32_t n) {
    std::array<char, 16> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    return std::string(buffer.data(), end);
}

std::string FormatCurrency(Currency c, std::string_view separator) {
    const bool negative = c.count < 0;
    const std::uint64_t magnitude =
        negative ? 0u - static_cast<std::uint64_t>(c.count) : static_cast<std::uint64_t>(c.count);
    std::array<char, 24> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude / 10000);
    std::string text = negative ? "-" : "";
    text.append(buffer.data(), end);
    const std::uint64_t decimals = magnitude % 10000;
    if (decimals != 0) {
        std::array<char, 8> digits{};
        const auto [dend, dec] = std::to_chars(digits.data(), digits.data() + digits.size(), decimals);
        std::string fraction(4 - static_cast<std::size_t>(dend - digits.data()), '0');
        fraction.append(digits.data(), dend);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += separator;
        text += fraction;
    }
    return text;
}

std::string FormatValue(const CalcValue& value, std::string_view separator) {
    switch (value.kind()) {
        case Kind::Empty: return "";
        case Kind::Int16: return FormatInteger(value.AsInt16());
        case Kind::Int32: return FormatInteger(value.AsInt32());
        case Kind::Double: return FormatDouble(value.AsDouble(), separator);
        case Kind::Currency: return FormatCurrency(value.AsCurrency(), separator);
        case Kind::Text: return value.AsText().text;
    }
    return "";
}

}  // namespace numeric
