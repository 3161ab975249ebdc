/*
 * Turns the text typed after the planner's options into checked values, or refuses it, mostly with
 * an error that quotes what was typed. A parser returns at the first thing wrong, so one error
 * describes one problem. Options that give a box its numbers go through ReadBoxNumbers; options
 * that name a figure look it up with SweepFigureCaptioned. No state is kept between calls.
 */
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

// What refuses an option's argument: «--by «Text4=1»: why» as the error of
// what is parsed, the rest left as far as it was parsed.
template <class Parsed>
auto Refuser(Parsed& parsed, const QString& option, const QString& argument) {
    // Holds parsed and argument by reference, so the refuser must not outlive the parser that made
    // it; option is copied, as a caller may pass a temporary. What it returns is a copy of parsed.
    return [&parsed, option, &argument](const QString& reason) {
        parsed.error = QStringLiteral("%1 %2: %3").arg(option, Typed(argument), reason);
        return parsed;
    };
}

// The box the argument names: its key in a plan, or its caption.
std::optional<Box> BoxNamed(const QString& name) {
    for (const BoxCaptionRow& row : kBoxCaptions) {
        if (name == QStringLiteral("Text%1").arg(Number(row.box)) || name == QString::fromUtf8(row.caption))
            return row.box;
    }
    return std::nullopt;
}

// An argument of the shape ПОЛЕ=ЧИСЛО:ЧИСЛО…: the box it names and the
// numbers after «=», one for each part, or why it is not one.
template <std::size_t N>
struct BoxNumbers {
    std::optional<Box> box;
    std::array<double, N> numbers{};
    QString problem;  // when not read: what is wrong, without the option's name
};

// `shape` is what the argument should look like (the ranged thing, its
// parts and an example); `count` how many numbers in words.
template <std::size_t N>
BoxNumbers<N> ReadBoxNumbers(const QString& argument, std::string_view separator, const char* shape, const char* count,
                             const std::array<const char*, N>& parts) {
    BoxNumbers<N> read;
    // The first "=" divides the argument: "Text4=0:1000:25" gives the name "Text4" and the values
    // "0:1000:25". Spaces around the name take part in the match, while those around a number are
    // trimmed.
    const qsizetype equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0) {
        read.problem = QStringLiteral("нет «=»: нужен %1").arg(QString::fromUtf8(shape));
        return read;
    }
    const QString name = argument.left(equals);
    const std::optional<Box> box = BoxNamed(name);
    if (!box) {
        read.problem = QStringLiteral(
                           "нет поля %1: поле — ключ плана от Text1 до Text27 или подпись поля, как "
                           "в окне, например «Производство»")
                           .arg(Typed(name));
        return read;
    }
    const QString values = argument.mid(equals + 1);
    // Empty parts are kept, so "0::25" passes as three parts and its empty middle goes on to
    // ReadTypedNumber, while "0:25" is refused here when N is 3.
    const QStringList numbers = values.split(QLatin1Char(':'));
    if (numbers.size() != static_cast<qsizetype>(N)) {
        QStringList names;
        for (const char* part : parts) names << QString::fromUtf8(part);
        read.problem = QStringLiteral("после «=» нужны %1 числа %2 через «:», а не %3")
                           .arg(QString::fromUtf8(count), names.join(QLatin1Char(':')), Typed(values));
        return read;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const QString& number = numbers[static_cast<qsizetype>(i)];
        const std::optional<double> value = ReadTypedNumber(number.trimmed().toStdString(), separator);
        if (!value) {
            read.problem = QStringLiteral("%1 %2 — не число").arg(QString::fromUtf8(parts[i]), Typed(number));
            return read;
        }
        read.numbers[i] = *value;
    }
    // Set only once every number has been read, so a caller need test nothing but the box.
    read.box = box;
    return read;
}

// The row of the sweep's table that the caption names, or nothing.
std::optional<Figure> SweepFigureCaptioned(const QString& caption) {
    for (const Figure figure : SweepFigures()) {
        if (FigureCaption(figure) == caption) return figure;
    }
    return std::nullopt;
}

// The captions of the sweep's rows as a refusal lists them: «Выручка», …
QString SweepCaptions() {
    QStringList captions;
    for (const Figure figure : SweepFigures()) captions << QStringLiteral("«%1»").arg(FigureCaption(figure));
    return captions.join(QStringLiteral(", "));
}

}  // namespace

ChartArgument ParseChartArguments(const QString& file, const QString& caption) {
    ChartArgument parsed;
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg")) {
        parsed.error = QStringLiteral("--chart %1: график сохраняется в файл .png или .svg").arg(Typed(file));
        return parsed;
    }
    // Kept aside because the assignment from ParseLineArgument replaces the whole of parsed; a
    // flag set in it earlier would be lost. A bad caption is reported as an error of --line, not
    // of --chart.
    const bool svg = suffix == QLatin1String("svg");
    parsed = ParseLineArgument(caption);
    parsed.svg = svg;
    return parsed;
}

ChartArgument ParseLineArgument(const QString& caption) {
    ChartArgument parsed;
    const QString wanted = caption.isEmpty() ? FigureCaption(Figure::NetProfit) : caption;
    if (const std::optional<Figure> figure = SweepFigureCaptioned(wanted)) {
        parsed.figure = *figure;
        return parsed;
    }
    parsed.error =
        QStringLiteral("--line %1: в ряду нет такой строки; строки ряда: %2").arg(Typed(caption), SweepCaptions());
    return parsed;
}

SweepArgument ParseSweepArgument(const QString& argument, std::string_view separator) {
    SweepArgument parsed;
    const auto refuse = Refuser(parsed, QStringLiteral("--sweep"), argument);
    const BoxNumbers<3> read = ReadBoxNumbers(argument, separator, "ряд ПОЛЕ=ОТ:ДО:ШАГ, например Text4=0:1000:25",
                                              "три", std::array<const char*, 3>{"ОТ", "ДО", "ШАГ"});
    if (!read.box) return refuse(read.problem);
    const SweepRequest request{*read.box, read.numbers[0], read.numbers[1], SweepSpacing::Step, read.numbers[2]};
    // The three numbers are not compared with each other here: what PlanSweep refuses becomes the
    // error. The request is stored only after that, so its presence means that the plan beside it
    // was accepted.
    const SweepPlanning planning = PlanSweep(request);
    if (planning.problem != SweepProblem::None) return refuse(SweepProblemText(planning.problem));
    parsed.request = request;
    parsed.plan = planning.plan;
    return parsed;
}

// Fields are filled as the text is read, so a refused result may already carry a kind or a
// relation; only good tells whether they count.
ConditionArgument ParseConditionArgument(const QString& argument, std::string_view separator, ConditionOf of) {
    const QString option = of == ConditionOf::Where ? QStringLiteral("--where") : QStringLiteral("--seek");
    ConditionArgument parsed;
    const auto refuse = Refuser(parsed, option, argument);
    // This word holds no relation sign, so it has to be caught before the search below, which
    // would refuse it. After --seek it does reach that search and is refused.
    if (of == ConditionOf::Where && argument.trimmed() == QLatin1String("loan-limit")) {
        parsed.good = true;
        parsed.condition.kind = ConditionKind::WithinLoanLimit;
        return parsed;
    }
    // The relation: ">=" or "<=", or after --seek a lone "=".
    qsizetype at = -1;
    qsizetype width = 2;
    // The two-character signs are sought before the lone "=", which is part of both. In "Чистая
    // прибыль>=8000" the sign is at 14 and the number starts at 14 + 2 = 16; looking for "=" first
    // would leave ">" on the caption.
    if (const qsizetype atLeast = argument.indexOf(QLatin1String(">=")); atLeast >= 0) {
        at = atLeast;
        parsed.condition.kind = ConditionKind::AtLeast;
        parsed.relation = Relation::AtLeast;
    } else if (const qsizetype atMost = argument.indexOf(QLatin1String("<=")); atMost >= 0) {
        at = atMost;
        parsed.condition.kind = ConditionKind::AtMost;
        parsed.relation = Relation::AtMost;
    } else if (const qsizetype equal = argument.indexOf(QLatin1Char('=')); equal >= 0 && of == ConditionOf::Seek) {
        // Only the relation is set here; condition.kind keeps its default, as a seek goes by the
        // relation.
        at = equal;
        width = 1;
        parsed.relation = Relation::Equal;
    }
    // A lone "=" after --where also ends here, since its branch is taken for a seek only.
    if (at < 0) {
        return refuse(of == ConditionOf::Where
                          ? QStringLiteral("условие — ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или loan-limit, например "
                                           "«Чистая прибыль>=8000»")
                          : QStringLiteral("условие — ПОДПИСЬ>=ЧИСЛО, ПОДПИСЬ<=ЧИСЛО или ПОДПИСЬ=ЧИСЛО, например "
                                           "«Чистая прибыль>=8000»"));
    }
    const QString caption = argument.left(at).trimmed();
    const QString number = argument.mid(at + width);
    const std::optional<Figure> figure = SweepFigureCaptioned(caption);
    if (!figure) return refuse(QStringLiteral("нет строки %1; строки ряда: %2").arg(Typed(caption), SweepCaptions()));
    const std::optional<double> bound = ReadTypedNumber(number.trimmed().toStdString(), separator);
    if (!bound) return refuse(QStringLiteral("%1 — не число").arg(Typed(number)));
    parsed.good = true;
    parsed.condition.figure = *figure;
    parsed.condition.bound = *bound;
    return parsed;
}

RangeArgument ParseRangeArgument(const QString& argument, std::string_view separator) {
    RangeArgument parsed;
    const auto refuse = Refuser(parsed, QStringLiteral("--by"), argument);
    const BoxNumbers<2> read = ReadBoxNumbers(argument, separator, "отрезок ПОЛЕ=ОТ:ДО, например Text4=0:1000", "два",
                                              std::array<const char*, 2>{"ОТ", "ДО"});
    if (!read.box) return refuse(read.problem);
    const double from = read.numbers[0];
    const double to = read.numbers[1];
    // Two finite ends can still lie too far apart: from -1e308 to 1e308 is 2e308, more than a
    // double holds, so the difference is infinite. from may be greater than to; nothing here puts
    // them in order.
    if (!std::isfinite(to - from)) return refuse(QStringLiteral("отрезок шире, чем числа это позволяют"));
    parsed.box = read.box;
    parsed.from = from;
    parsed.to = to;
    return parsed;
}

std::optional<double> ParsePrecision(const QString& text, std::string_view separator) {
    const std::optional<double> precision = ReadTypedNumber(text.trimmed().toStdString(), separator);
    // Written as a negated "greater than" so that NaN is refused along with zero and negative
    // numbers; infinity passes that test and is caught by isfinite.
    if (!precision || !(*precision > 0.0) || !std::isfinite(*precision)) return std::nullopt;
    return precision;
}

}  // namespace planner
