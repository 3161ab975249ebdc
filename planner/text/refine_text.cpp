#include "planner/text/refine_text.h"

#include <QStringList>

#include "planner/text/captions.h"
#include "planner/text/trial_text.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }
QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }

QString RelationWords(Relation relation) {
    switch (relation) {
        case Relation::AtLeast: return Words(kSeekAtLeast);
        case Relation::AtMost: return Words(kSeekAtMost);
        case Relation::Equal: return Words(kSeekEqual);
    }
    return {};
}

// ««Производство» = 57: «Чистая прибыль» 8000,5»
QString TriedText(const Tried& tried, const SeekRequest& request, std::string_view separator) {
    const QString figure =
        tried.figure.empty() ? QStringLiteral("не рассчитана") : QString::fromStdString(tried.figure);
    return QStringLiteral("%1 = %2: %3 %4")
        .arg(Quoted(Words(BoxCaption(request.box))), ValueText(tried.value, separator),
             Quoted(FigureCaption(request.figure)), figure);
}

}  // namespace

QString RefinedIntervalsText(std::span<const RefinedInterval> intervals, const Condition& condition, double precision,
                             std::string_view separator) {
    if (intervals.empty()) return IntervalsText({}, condition, separator);
    const QString name = condition.kind == ConditionKind::None ? QStringLiteral("Отчёт рассчитан без ошибки")
                                                               : QStringLiteral("Условие выполняется");
    QStringList parts;
    for (const RefinedInterval& interval : intervals) {
        parts << (interval.first == interval.last
                      ? ValueText(interval.first, separator)
                      : QStringLiteral("от %1 до %2")
                            .arg(ValueText(interval.first, separator), ValueText(interval.last, separator)));
    }
    return QStringLiteral("%1 при значениях: %2 (концы уточнены с точностью %3).")
        .arg(name, parts.join(QStringLiteral("; ")), ValueText(precision, separator));
}

QString NotAPrecisionText(const QString& field, const QString& text) {
    return QStringLiteral("%1: %2 — не положительное число. Введите точность больше нуля, например 1 или 0,01.")
        .arg(Quoted(field), Quoted(text));
}

QString SeekResultText(const SeekResult& result, const SeekRequest& request, std::string_view separator) {
    const QString goal = QStringLiteral("%1 %2 %3")
                             .arg(Quoted(FigureCaption(request.figure)), RelationWords(request.relation),
                                  ValueText(request.target, separator));
    const QString range =
        QStringLiteral("от %1 до %2").arg(ValueText(request.from, separator), ValueText(request.to, separator));
    switch (result.kind) {
        case SeekResult::Kind::Found:
            return QStringLiteral("%1 %2, где %3: %4 (точность %5).")
                .arg(request.largest ? QStringLiteral("Наибольшее значение") : QStringLiteral("Наименьшее значение"),
                     Quoted(Words(BoxCaption(request.box))), goal, TriedText(result.found, request, separator),
                     ValueText(request.precision, separator));
        case SeekResult::Kind::Nowhere:
            return QStringLiteral("Условие %1 не выполняется ни при одном значении %2. Ближе всего: %3.")
                .arg(goal, range, TriedText(result.closest, request, separator));
        case SeekResult::Kind::NoExactValue:
            return QStringLiteral(
                       "Ни при одном значении %1 показатель не равен цели точно: он перескакивает через неё между "
                       "%2 и %3.")
                .arg(range, TriedText(result.below, request, separator), TriedText(result.above, request, separator));
    }
    return {};
}

}  // namespace planner
