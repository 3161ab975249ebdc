#include "planner/text/trial_text.h"

#include <QLatin1Char>
#include <QStringList>

#include <array>

#include "common/text/fault_text.h"
#include "common/text/shown_text.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/trial/decimal.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }
QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// The figure whose cell names the report's fault: the first figure of the
// line the fault stopped at that the report did not reach, or, where the
// line is none of the report's, the first figure of all not reached.
Figure FaultFigure(const Evaluation& evaluation) {
    const Caption line = evaluation.fault->line;
    for (const ReportLine& row : kReportLines) {
        if (row.caption != line) continue;
        for (const Figure figure : row.figures) {
            if (figure != Figure::None && !evaluation.Reached(figure)) return figure;
        }
    }
    for (const Figure figure : kReportFigures) {
        if (!evaluation.Reached(figure)) return figure;
    }
    return Figure::None;
}

// A field of tab-separated text keeps to its field.
QString Field(QString text) {
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) text.replace(c, QLatin1Char(' '));
    return text;
}

QString Lines(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& field : row) fields << Field(field);
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

// "значение", "значения" or "значений" after the count.
QString ValuesWord(std::size_t count) {
    const std::size_t lastTwo = count % 100, last = count % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return QStringLiteral("значений");
    if (last == 1) return QStringLiteral("значение");
    if (last >= 2 && last <= 4) return QStringLiteral("значения");
    return QStringLiteral("значений");
}

QString Value(double value) { return FromStd(SweepValueText(value)); }

}  // namespace

QString FigureCaption(Figure figure) {
    QString caption = FigureName(figure);
    const ReportLine* line = ReportLineOf(figure);
    if (line != nullptr && line->suffix != Caption::None)
        caption += QStringLiteral(", ") + Words(CaptionText(line->suffix));
    return caption;
}

QString RowCaption(const TrialRow& row) {
    switch (row.kind) {
        case TrialRow::Kind::BoxesHeading: return Words(kDifferingBoxesHeading);
        case TrialRow::Kind::Box: return Words(BoxCaption(row.box));
        case TrialRow::Kind::BlockHeading: return Words(BlockOf(row.block).heading);
        case TrialRow::Kind::Figure: return FigureCaption(row.figure);
        case TrialRow::Kind::OpeningDifference: return Words(kOpeningDifferenceRow);
        case TrialRow::Kind::LoanLimit: return Words(kLoanLimitRow);
        case TrialRow::Kind::Rating: return Words(CaptionText(Caption::RatingTitle));
    }
    return {};
}

QString FigureCell(const Evaluation& evaluation, Figure figure) {
    if (figure == Figure::RatingEstimate) {
        if (evaluation.ratingFault) return common::FaultName(evaluation.ratingFault->kind);
        return FromStd(evaluation.rating);
    }
    if (evaluation.fault && FaultFigure(evaluation) == figure) return common::FaultName(evaluation.fault->kind);
    return FromStd(evaluation.Text(figure));
}

QString LoanLimitCell(const Evaluation& evaluation) {
    if (evaluation.loanLimitExceeded) return Words(kLoanLimitWarningText);
    if (evaluation.fault) return {};
    return Words(kWithinLoanLimitText);
}

QString FaultCellTip(const Evaluation& evaluation) {
    if (evaluation.fault) return FaultMessage(*evaluation.fault);
    if (evaluation.ratingFault) return FaultMessage(*evaluation.ratingFault);
    return {};
}

QString VariantCell(const TrialRow& row, const Variant& variant, const Evaluation& evaluation) {
    switch (row.kind) {
        case TrialRow::Kind::BoxesHeading:
        case TrialRow::Kind::BlockHeading:
        case TrialRow::Kind::OpeningDifference: return {};
        case TrialRow::Kind::Box: return FromStd(variant.boxes[common::Slot(row.box)]);
        case TrialRow::Kind::Figure:
        case TrialRow::Kind::Rating: return FigureCell(evaluation, row.figure);
        case TrialRow::Kind::LoanLimit: return LoanLimitCell(evaluation);
    }
    return {};
}

QString DifferenceCell(const TrialRow& row, const Evaluation& evaluation, const Evaluation& base) {
    if (!IsFigureRow(row)) return {};
    return FromStd(FigureDifference(evaluation.Text(row.figure), base.Text(row.figure), evaluation.separator));
}

QString VariantsText(std::span<const Variant> variants, std::span<const Evaluation> evaluations) {
    QList<QStringList> lines;
    QStringList names{QString()};
    for (const Variant& variant : variants) names << FromStd(variant.name);
    lines << names;
    for (const TrialRow& row : ComparisonRows(DifferingBoxes(variants))) {
        QStringList fields{RowCaption(row)};
        if (row.kind != TrialRow::Kind::BoxesHeading && row.kind != TrialRow::Kind::BlockHeading) {
            for (std::size_t i = 0; i < variants.size() && i < evaluations.size(); ++i) {
                fields << VariantCell(row, variants[i], evaluations[i]);
            }
        }
        lines << fields;
    }
    return Lines(lines);
}

QString SweepHeader(const SweepColumn& column, Box swept) {
    switch (column.kind) {
        case SweepColumn::Kind::Value: return Words(BoxCaption(swept));
        case SweepColumn::Kind::Figure: return FigureCaption(column.figure);
        case SweepColumn::Kind::LoanLimit: return Words(kLoanLimitRow);
        case SweepColumn::Kind::Note: return Words(kNoteColumn);
    }
    return {};
}

QString SweepCell(const SweepColumn& column, const SweepRow& row) {
    switch (column.kind) {
        case SweepColumn::Kind::Value: return Value(row.value);
        case SweepColumn::Kind::Figure: return FigureCell(row.evaluation, column.figure);
        case SweepColumn::Kind::LoanLimit: return LoanLimitCell(row.evaluation);
        case SweepColumn::Kind::Note: return row.evaluation.salesBeyondStock ? Words(kSalesBeyondStockNote) : QString();
    }
    return {};
}

QString SweepPointText(const SweepRow& row, Box swept, Figure figure) {
    QString cell = FigureCell(row.evaluation, figure);
    if (cell.isEmpty()) cell = QStringLiteral("не рассчитано");
    QStringList parts{
        QStringLiteral("%1 = %2: %3 %4")
            .arg(Quoted(Words(BoxCaption(swept))), Value(row.value), Quoted(FigureCaption(figure)), cell)};
    if (row.evaluation.loanLimitExceeded) parts << Words(kLoanLimitWarningText);
    if (row.evaluation.salesBeyondStock) parts << Words(kSalesBeyondStockNote);
    return parts.join(QStringLiteral("; "));
}

QString SweepText(const Sweep& sweep) {
    QList<QStringList> lines;
    QStringList header;
    for (const SweepColumn& column : SweepColumns()) header << SweepHeader(column, sweep.plan.box);
    lines << header;
    for (const SweepRow& row : sweep.rows) {
        QStringList fields;
        for (const SweepColumn& column : SweepColumns()) fields << SweepCell(column, row);
        lines << fields;
    }
    return Lines(lines);
}

QString NotANumberText(const QString& field, const QString& text) {
    return QStringLiteral("%1: %2 — не число. Введите число, например 25 или 0,5.").arg(Quoted(field), Quoted(text));
}

QString NotACountText(const QString& field, const QString& text) {
    return QStringLiteral("%1: %2 — не целое число значений. Введите, например, 41.").arg(Quoted(field), Quoted(text));
}

QString SweepProblemText(SweepProblem problem) {
    switch (problem) {
        case SweepProblem::None: return {};
        case SweepProblem::NoSuchBox: return QStringLiteral("Выберите поле, значения которого перебирать.");
        case SweepProblem::NotFinite:
            return QStringLiteral("Значения и шаг должны быть конечными числами, и разность значений тоже.");
        case SweepProblem::ZeroStep:
            return QStringLiteral(
                "Шаг равен нулю: задайте шаг, отличный от нуля, или разные первое и последнее значения.");
        case SweepProblem::StepAwayFromLast:
            return QStringLiteral("Шаг ведёт в другую сторону от последнего значения: смените знак шага.");
        case SweepProblem::StepTooFine:
            return QStringLiteral("Шаг слишком мал для таких значений: соседние значения совпали бы.");
        case SweepProblem::CountBelowOne: return QStringLiteral("Число значений должно быть не меньше одного.");
        case SweepProblem::CountOfOneSpan:
            return QStringLiteral("Одно значение возможно, только если первое и последнее значения равны.");
        case SweepProblem::TooManyValues:
            return QStringLiteral("Больше %1 значений: увеличьте шаг или уменьшите число значений.")
                .arg(QStringLiteral("10 000"));
    }
    return {};
}

QString ConditionName(ConditionKind kind) {
    switch (kind) {
        case ConditionKind::None: return Words(kNoConditionText);
        case ConditionKind::AtLeast: return Words(kAtLeastText);
        case ConditionKind::AtMost: return Words(kAtMostText);
        case ConditionKind::WithinLoanLimit: return Words(kWithinLoanLimitCondition);
    }
    return {};
}

QString IntervalText(const Interval& interval) {
    const std::size_t count = interval.lastRow - interval.firstRow + 1;
    if (count == 1) return QStringLiteral("%1 (1 значение)").arg(Value(interval.first));
    return QStringLiteral("от %1 до %2 (%3 %4)")
        .arg(Value(interval.first), Value(interval.last), QString::number(count), ValuesWord(count));
}

QString IntervalsText(std::span<const Interval> intervals, const Condition& condition) {
    const QString name = condition.kind == ConditionKind::None ? QStringLiteral("Отчёт рассчитан без ошибки")
                                                               : QStringLiteral("Условие выполняется");
    if (intervals.empty()) {
        return condition.kind == ConditionKind::None
                   ? QStringLiteral("Ни при одном значении отчёт не рассчитан без ошибки.")
                   : QStringLiteral("Условие не выполняется ни при одном значении ряда.");
    }
    QStringList parts;
    for (const Interval& interval : intervals) parts << IntervalText(interval);
    return QStringLiteral("%1 при значениях: %2.").arg(name, parts.join(QStringLiteral("; ")));
}

QString BestText(const std::optional<Best>& best, Figure figure, Extreme extreme, Box swept) {
    const QString which = Words(extreme == Extreme::Largest ? kLargestChoice : kSmallestChoice);
    if (!best) {
        return QStringLiteral("Ни в одной строке, где выполняется условие, %1 не число.")
            .arg(Quoted(FigureCaption(figure)));
    }
    QString sentence = QStringLiteral("%1 %2 при условии: %3 при %4 = %5")
                           .arg(which, Quoted(FigureCaption(figure)), FromStd(best->text),
                                Quoted(Words(BoxCaption(swept))), Value(best->value));
    sentence[0] = sentence[0].toUpper();
    return sentence + QLatin1Char('.');
}

QString SweepDescription(const SweepPlan& plan, const QString& source) {
    const QString values =
        plan.count == 1
            ? Value(plan.first)
            : QStringLiteral("от %1 до %2, шаг %3").arg(Value(plan.first), Value(plan.last), Value(plan.step));
    return QStringLiteral("%1: %2 (%3 %4); остальные поля из %5")
        .arg(Quoted(Words(BoxCaption(plan.box))), values, QString::number(plan.count), ValuesWord(plan.count), source);
}

QString StaleSweepText() {
    return QStringLiteral("Ряд устарел: настройки или поля изменились — нажмите «Рассчитать ряд»");
}

QString ChartModuleFaultText(ChartModuleFault fault, const QString& path, const QString& detail) {
    const QString module = Quoted(common::ShownFileName(path));
    switch (fault) {
        case ChartModuleFault::Missing: return QStringLiteral("нет модуля %1").arg(module);
        case ChartModuleFault::NotLoaded: return QStringLiteral("модуль %1 не загружается: %2").arg(module, detail);
        case ChartModuleFault::NoEntry: return QStringLiteral("в модуле %1 нет входа %2").arg(module, detail);
        case ChartModuleFault::NoView: return QStringLiteral("модуль %1 не дал графика").arg(module);
    }
    return {};
}

QString ChartUnavailableText(const QString& reason) { return QStringLiteral("График недоступен: %1.").arg(reason); }

QString ChartNotSavedText(const QString& path, const QString& reason) {
    return QStringLiteral("Не удалось сохранить график %1: %2.").arg(Quoted(common::ShownFileName(path)), reason);
}

QString ChartTitle(Figure figure, Box swept, const QString& planFile, const QString& source, const Condition& condition,
                   std::span<const Interval> intervals) {
    QStringList lines{QStringLiteral("%1 по полю %2").arg(FigureCaption(figure), Quoted(Words(BoxCaption(swept))))};
    const QString plan = Quoted(common::Printable(planFile));
    if (source.isEmpty()) {
        lines << QStringLiteral("Остальные поля из плана %1").arg(plan);
    } else if (planFile.isEmpty()) {
        lines << QStringLiteral("Остальные поля из %1").arg(source);
    } else {
        lines << QStringLiteral("План %1, остальные поля из %2").arg(plan, source);
    }
    if (condition.kind != ConditionKind::None) lines << IntervalsText(intervals, condition);
    return lines.join(QLatin1Char('\n'));
}

QString ChartFileName(Figure figure, Box swept, const QString& planName, const QString& period) {
    QString name = planName;
    if (!period.isEmpty()) name += name.isEmpty() ? period : QStringLiteral(", ") + period.toLower();
    if (!name.isEmpty()) name += QStringLiteral(" — ");
    name += QStringLiteral("%1 по %2").arg(FigureCaption(figure), Words(BoxCaption(swept)));
    return SafeFileName(name);
}

QString SafeFileName(QString name) {
    for (QChar& c : name) {
        if (common::Unshowable(c.unicode()) || QStringView(u"/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    }
    return name;
}

QString DefaultVariantName(int number) { return QStringLiteral("Вариант %1").arg(number); }

QString KeptBeforeLoadName(int number, const QString& loaded) {
    return QStringLiteral("%1 (до загрузки %2)").arg(DefaultVariantName(number), Quoted(loaded));
}

QString CellName(const QString& variant, const QString& row) { return variant + QStringLiteral(": ") + row; }

QString DifferenceCellName(const QString& variant, const QString& row) {
    return CellName(variant, row) + QStringLiteral(", разница с базой");
}

}  // namespace planner
