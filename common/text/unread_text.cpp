#include "common/text/unread_text.h"

#include <QLocale>

#include <cmath>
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

std::optional<QString> PointWritten(const QString& text) {
    const QLocale locale;
    const QString point = locale.decimalPoint();
    if (point == QStringLiteral(".")) return std::nullopt;
    // No figure of the report is anywhere near this long; a long text is
    // not looked through at every change.
    constexpr qsizetype kLongestFigure = 64;
    const QString figure = text.trimmed();
    if (figure.size() > kLongestFigure || !UnreadPartOf(figure)) return std::nullopt;
    bool number = false;
    const double value = locale.toDouble(figure, &number);
    if (!number || !std::isfinite(value)) return std::nullopt;
    // The locale's signs in the boxes' ASCII, the groups' separators gone;
    // the digits stay as they are, and a text whose digits the boxes do not
    // read fails the check below.
    const QString group = locale.groupSeparator();
    QString written;
    written.reserve(figure.size());
    for (qsizetype at = 0; at < figure.size();) {
        if (figure.mid(at, point.size()) == point) {
            written += QLatin1Char('.');
            at += point.size();
        } else if (!group.isEmpty() && figure.mid(at, group.size()) == group) {
            at += group.size();
        } else if (figure.mid(at, locale.negativeSign().size()) == locale.negativeSign()) {
            written += QLatin1Char('-');
            at += locale.negativeSign().size();
        } else if (figure.mid(at, locale.positiveSign().size()) == locale.positiveSign()) {
            written += QLatin1Char('+');
            at += locale.positiveSign().size();
        } else if (figure.mid(at, locale.exponential().size()).compare(locale.exponential(), Qt::CaseInsensitive) ==
                   0) {
            written += QLatin1Char('e');
            at += locale.exponential().size();
        } else {
            written += figure[at];
            ++at;
        }
    }
    const std::string bytes = written.toStdString();
    try {
        const numeric::InputRead read = numeric::ReadInput(bytes);
        if (read.used != bytes.size() || read.value != value) return std::nullopt;
    } catch (const numeric::CalcError&) {
        return std::nullopt;
    }
    return written;
}

QString PointWrittenTip(const QString& written) {
    return QStringLiteral("Меню правой кнопки → «%1»: «%2»").arg(QString::fromUtf8(kWriteWithPoint), written);
}

QString UnreadWarning(const QString& caption, const UnreadPart& part) {
    return QStringLiteral("Внимание: «%1»: прочитано %2; не учтено «%3»").arg(caption, part.read, part.rest);
}

}  // namespace common
