// What the leading-number rule leaves out of a box's text, in words: the
// number it read, as the calculations write numbers, and the rest. A box's
// tooltip says it, and `zolvent --report` warns of it on standard error.
#pragma once

#include <QString>

#include <optional>

namespace common {

struct UnreadPart {
    QString read;  // the number read, with the decimal separator of the user's locale
    QString rest;  // what was left out, control characters escaped
};

// Nothing for a text read whole, for the empty text, and for a number
// beyond the double range, which the calculation that reads it names.
std::optional<UnreadPart> UnreadPartOf(const QString& text);

// "Прочитано: 1; не учтено: «,25»"
QString UnreadTip(const UnreadPart& part);
// "Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»"
QString UnreadWarning(const QString& caption, const UnreadPart& part);

}  // namespace common
