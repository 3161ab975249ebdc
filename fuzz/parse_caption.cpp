// ParseCaption on arbitrary bytes, with "." and with "," as the separator.
// A text is taken exactly when it has the caption number form, checked here
// by a POSIX regular expression; a taken text reads as the C library's strtod
// reads it, or raises Overflow where strtod overflows; any other text raises
// TypeMismatch.
#include <regex.h>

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

// Spaces around; a sign; digits with at most one separator; an exponent.
class CaptionForm {
public:
    explicit CaptionForm(const char* escapedSeparator) {
        const std::string s = escapedSeparator;
        const std::string pattern = "^ *[+-]?([0-9]+(" + s + "[0-9]*)?|" + s + "[0-9]+)([eE][+-]?[0-9]+)? *$";
        if (regcomp(&regex_, pattern.c_str(), REG_EXTENDED | REG_NOSUB) != 0) fuzz::Finding("bad pattern " + pattern);
    }
    CaptionForm(const CaptionForm&) = delete;
    CaptionForm& operator=(const CaptionForm&) = delete;
    ~CaptionForm() { regfree(&regex_); }

    // A text with a NUL byte is never a number; the regex would stop at it.
    bool Matches(const std::string& text) const {
        return text.find('\0') == std::string::npos && regexec(&regex_, text.c_str(), 0, nullptr, 0) == 0;
    }

private:
    regex_t regex_{};
};

fuzz::Outcome Expected(const CaptionForm& form, std::string text, char separator) {
    if (!form.Matches(text)) return fuzz::Fault(FaultKind::TypeMismatch);
    std::replace(text.begin(), text.end(), separator, '.');  // strtod reads the C locale's point
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(value)) return fuzz::Fault(FaultKind::Overflow);
    return fuzz::Value(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CaptionForm pointForm("\\.");
    static const CaptionForm commaForm(",");
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::ExpectSame(fuzz::OutcomeOf([&] { return numeric::ParseCaption(text, "."); }), Expected(pointForm, text, '.'),
                     "ParseCaption with \".\"");
    fuzz::ExpectSame(fuzz::OutcomeOf([&] { return numeric::ParseCaption(text, ","); }), Expected(commaForm, text, ','),
                     "ParseCaption with \",\"");
    return 0;
}
