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

// A figure copied from the report in a comma locale, «15032,79», is read
// by a box as 15032: the boxes take "." alone for the point. The text
// written as the boxes read it, «15032.79», where it is one number written
// as the user's locale writes numbers (its decimal separator, its groups
// of digits, spaces around it aside) and a box would not read it whole;
// nothing for any other text and in a locale whose separator is ".". The
// text given reads back as the same number the locale reads in it.
std::optional<QString> PointWritten(const QString& text);
// The action that writes it so, and what the mark's tooltip says of it:
// "Меню правой кнопки → «Записать с точкой»: «15032.79»".
inline constexpr char kWriteWithPoint[] = "Записать с точкой";
QString PointWrittenTip(const QString& written);
// "Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»"
QString UnreadWarning(const QString& caption, const UnreadPart& part);

}  // namespace common
