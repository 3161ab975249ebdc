#include "common/text/unread_text.h"

#include <string>

#include "common/text/decimal_separator.h"
#include "common/text/shown_text.h"
#include "numeric/number_text.h"

namespace common {

std::optional<UnreadPart> UnreadPartOf(const QString& text) {
    const std::string bytes = text.toStdString();
    try {
        const numeric::InputRead read = numeric::ReadInput(bytes);
        if (bytes.empty() || read.used == bytes.size()) return std::nullopt;
        // The number is ASCII: the rest starts at a character of its own.
        return UnreadPart{QString::fromStdString(numeric::FormatDouble(read.value, DecimalSeparator())),
                          Printable(QString::fromStdString(bytes.substr(read.used)), kTipCharacters)};
    } catch (const numeric::CalcError&) {
        return std::nullopt;
    }
}

QString UnreadTip(const UnreadPart& part) {
    return QStringLiteral("Прочитано: %1; не учтено: «%2»").arg(part.read, part.rest);
}

QString UnreadWarning(const QString& caption, const UnreadPart& part) {
    return QStringLiteral("Внимание: «%1»: прочитано %2; не учтено «%3»").arg(caption, part.read, part.rest);
}

}  // namespace common
