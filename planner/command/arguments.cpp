#include "planner/command/arguments.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <cmath>

#include "common/text/shown_text.h"
#include "planner/text/captions.h"
#include "planner/text/trial_text.h"
#include "planner/trial/trial_tables.h"
#include "planner/trial/typed_number.h"

namespace planner {

namespace {

// Text from the command line as a message shows it.
QString Typed(const QString& text) { return QStringLiteral("«%1»").arg(common::ShownFileName(text)); }

// The box the argument names: its key in a plan, or its caption.
std::optional<Box> BoxNamed(const QString& name) {
    for (const BoxCaptionRow& row : kBoxCaptions) {
        if (name == QStringLiteral("Text%1").arg(Number(row.box)) || name == QString::fromUtf8(row.caption))
            return row.box;
    }
    return std::nullopt;
}

}  // namespace

ChartArgument ParseChartArguments(const QString& file, const QString& caption) {
    ChartArgument parsed;
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
        parsed.error = QStringLiteral("--chart %1: график сохраняется в файл .png или .svg").arg(Typed(file));
        return parsed;
    }
    const bool svg = suffix == QLatin1String("svg");
    parsed = ParseLineArgument(caption);
    parsed.svg = svg;
    return parsed;
}

ChartArgument ParseLineArgument(const QString& caption) {
    ChartArgument parsed;
    const QString wanted = caption.isEmpty() ? FigureCaption(Figure::NetProfit) : caption;
    QStringList captions;
    for (const Figure figure : SweepFigures()) {
        if (FigureCaption(figure) == wanted) {
            parsed.figure = figure;
            return parsed;
        }
        captions << QStringLiteral("«%1»").arg(FigureCaption(figure));
    }
    parsed.error = QStringLiteral("--line %1: в ряду нет такой строки; строки ряда: %2")
                       .arg(Typed(caption), captions.join(QStringLiteral(", ")));
    return parsed;
}

SweepArgument ParseSweepArgument(const QString& argument, std::string_view separator) {
    SweepArgument parsed;
    const auto refuse = [&](const QString& reason) {
        parsed.error = QStringLiteral("--sweep %1: %2").arg(Typed(argument), reason);
        return parsed;
    };
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0) return refuse(QStringLiteral("нет «=»: нужен ряд ПОЛЕ=ОТ:ДО:ШАГ, например Text4=0:1000:25"));
    const QString name = argument.left(equals);
    const std::optional<Box> box = BoxNamed(name);
    if (!box) {
        return refuse(QStringLiteral("нет поля %1: поле — ключ плана от Text1 до Text27 или подпись поля, как "
                                     "в окне, например «Производство»")
                          .arg(Typed(name)));
    }
    const QString values = argument.mid(equals + 1);
    const QStringList numbers = values.split(QLatin1Char(':'));
    if (numbers.size() != 3) {
        return refuse(QStringLiteral("после «=» нужны три числа ОТ:ДО:ШАГ через «:», а не %1").arg(Typed(values)));
    }
    constexpr std::array<const char*, 3> kParts = {"ОТ", "ДО", "ШАГ"};
    std::array<double, 3> read{};
    for (std::size_t i = 0; i < read.size(); ++i) {
        const QString& number = numbers[static_cast<qsizetype>(i)];
        const std::optional<double> value = ReadTypedNumber(number.trimmed().toStdString(), separator);
        if (!value) return refuse(QStringLiteral("%1 %2 — не число").arg(QString::fromUtf8(kParts[i]), Typed(number)));
        read[i] = *value;
    }
    const SweepRequest request{*box, read[0], read[1], SweepSpacing::Step, read[2]};
    const SweepPlanning planning = PlanSweep(request);
    if (planning.problem != SweepProblem::None) return refuse(SweepProblemText(planning.problem));
    parsed.request = request;
    parsed.plan = planning.plan;
    return parsed;
}

ConditionArgument ParseConditionArgument(const QString& argument, std::string_view separator, ConditionOf of) {
    const QString option = of == ConditionOf::Where ? QStringLiteral("--where") : QStringLiteral("--seek");
    ConditionArgument parsed;
    const auto refuse = [&](const QString& reason) {
        parsed.error = QStringLiteral("%1 %2: %3").arg(option, Typed(argument), reason);
        return parsed;
    };
    if (of == ConditionOf::Where && argument.trimmed() == QLatin1String("loan-limit")) {
        parsed.good = true;
        parsed.condition.kind = ConditionKind::WithinLoanLimit;
        return parsed;
    }
    // The relation: ">=" or "<=", or after --seek a lone "=".
    qsizetype at = -1;
    qsizetype width = 2;
    if (const qsizetype atLeast = argument.indexOf(QLatin1String(">=")); atLeast >= 0) {
        at = atLeast;
        parsed.condition.kind = ConditionKind::AtLeast;
        parsed.relation = Relation::AtLeast;
    } else if (const qsizetype atMost = argument.indexOf(QLatin1String("<=")); atMost >= 0) {
        at = atMost;
        parsed.condition.kind = ConditionKind::AtMost;
        parsed.relation = Relation::AtMost;
    } else if (const qsizetype equal = argument.indexOf(QLatin1Char('=')); equal >= 0 && of == ConditionOf::Seek) {
        at = equal;
        width = 1;
        parsed.relation = Relation::Equal;
    }
    if (at < 0) {
        return refuse(of == ConditionOf::Where
                          ? QStringLiteral("условие — ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или loan-limit, например "
                                           "«Чистая прибыль>=8000»")
                          : QStringLiteral("условие — ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или ПОДПИСЬ=ЧИСЛО, например "
                                           "«Чистая прибыль>=8000»"));
    }
    const QString caption = argument.left(at).trimmed();
    const QString number = argument.mid(at + width);
    std::optional<Figure> figure;
    QStringList captions;
    for (const Figure each : SweepFigures()) {
        if (FigureCaption(each) == caption) figure = each;
        captions << QStringLiteral("«%1»").arg(FigureCaption(each));
    }
    if (!figure) {
        return refuse(
            QStringLiteral("нет строки %1; строки ряда: %2").arg(Typed(caption), captions.join(QStringLiteral(", "))));
    }
    const std::optional<double> bound = ReadTypedNumber(number.trimmed().toStdString(), separator);
    if (!bound) return refuse(QStringLiteral("%1 — не число").arg(Typed(number)));
    parsed.good = true;
    parsed.condition.figure = *figure;
    parsed.condition.bound = *bound;
    return parsed;
}

RangeArgument ParseRangeArgument(const QString& argument, std::string_view separator) {
    RangeArgument parsed;
    const auto refuse = [&](const QString& reason) {
        parsed.error = QStringLiteral("--by %1: %2").arg(Typed(argument), reason);
        return parsed;
    };
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0) return refuse(QStringLiteral("нет «=»: нужен отрезок ПОЛЕ=ОТ:ДО, например Text4=0:1000"));
    const QString name = argument.left(equals);
    const std::optional<Box> box = BoxNamed(name);
    if (!box) {
        return refuse(QStringLiteral("нет поля %1: поле — ключ плана от Text1 до Text27 или подпись поля, как "
                                     "в окне, например «Производство»")
                          .arg(Typed(name)));
    }
    const QStringList numbers = argument.mid(equals + 1).split(QLatin1Char(':'));
    if (numbers.size() != 2) {
        return refuse(
            QStringLiteral("после «=» нужны два числа ОТ:ДО через «:», а не %1").arg(Typed(argument.mid(equals + 1))));
    }
    const std::optional<double> from = ReadTypedNumber(numbers[0].trimmed().toStdString(), separator);
    if (!from) return refuse(QStringLiteral("ОТ %1 — не число").arg(Typed(numbers[0])));
    const std::optional<double> to = ReadTypedNumber(numbers[1].trimmed().toStdString(), separator);
    if (!to) return refuse(QStringLiteral("ДО %1 — не число").arg(Typed(numbers[1])));
    if (!std::isfinite(*to - *from)) return refuse(QStringLiteral("отрезок шире, чем числа это позволяют"));
    parsed.box = box;
    parsed.from = *from;
    parsed.to = *to;
    return parsed;
}

std::optional<double> ParsePrecision(const QString& text, std::string_view separator) {
    const std::optional<double> precision = ReadTypedNumber(text.trimmed().toStdString(), separator);
    if (!precision || !(*precision > 0.0) || !std::isfinite(*precision)) return std::nullopt;
    return precision;
}

}  // namespace planner
