#include "planner/text/trial_text.h"

#include <QLatin1Char>
#include <QStringList>

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "common/text/fault_text.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/trial/decimal.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }
QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// What the loan-limit cell says: the warning where the window would open
// it, even after a later fault; nothing after a fault within the ceiling.
enum class LoanLimit { Exceeded, Within, Unknown };
LoanLimit LoanLimitOf(const Evaluation& evaluation) {
    if (evaluation.loanLimitExceeded) return LoanLimit::Exceeded;
    if (evaluation.fault) return LoanLimit::Unknown;
    return LoanLimit::Within;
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
    if (evaluation.fault && evaluation.FaultFigure() == figure) return common::FaultName(evaluation.fault->kind);
    return FromStd(evaluation.Text(figure));
}

QString LoanLimitCell(const Evaluation& evaluation) {
    switch (LoanLimitOf(evaluation)) {
        case LoanLimit::Exceeded: return Words(kLoanLimitWarningText);
        case LoanLimit::Unknown: return {};
        case LoanLimit::Within: break;
    }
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

namespace {

// A row's line as UTF-8, gathered a field at a time in a buffer of its own
// and added to the output whole. A field of printable ASCII stands as it
// is, which is what Field makes of it, copied as it is checked; any other
// text (a byte beyond ASCII, a tab, a line break, a control) goes the way
// of the whole text.
class LineBuffer {
public:
    explicit LineBuffer(std::string& out) : out_(out) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    ~LineBuffer() { Flush(); }

    void Put(char c) {
        if (used_ == bytes_.size()) Flush();
        bytes_[used_++] = c;
    }
    // Bytes already as the line has them.
    void Put(std::string_view bytes) {
        if (bytes.size() > bytes_.size() - used_) Flush();
        if (bytes.size() > bytes_.size()) {
            out_ += bytes;
            return;
        }
        bytes.copy(bytes_.data() + used_, bytes.size());
        used_ += bytes.size();
    }
    void Field(std::string_view text) {
        if (text.size() <= bytes_.size() - used_) {
            std::size_t at = used_;
            bool plain = true;
            for (const char c : text) {
                if (static_cast<unsigned char>(static_cast<unsigned char>(c) - 0x20) >= 0x5F) {
                    plain = false;
                    break;
                }
                bytes_[at++] = c;
            }
            if (plain) {
                used_ = at;
                return;
            }
        }
        Put(planner::Field(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).toUtf8().toStdString());
    }

private:
    void Flush() {
        out_.append(bytes_.data(), used_);
        used_ = 0;
    }

    std::string& out_;
    std::array<char, 2048> bytes_{};
    std::size_t used_ = 0;
};

std::string Utf8Field(const QString& text) { return Field(text).toUtf8().toStdString(); }

}  // namespace

SweepLines::SweepLines(Box swept)
    : overLimit_(Utf8Field(Words(kLoanLimitWarningText))),
      withinLimit_(Utf8Field(Words(kWithinLoanLimitText))),
      salesBeyondStock_(Utf8Field(Words(kSalesBeyondStockNote))) {
    QStringList header;
    for (const SweepColumn& column : SweepColumns()) header << SweepHeader(column, swept);
    header_ = Lines({header}).toUtf8().toStdString();
    for (const numeric::FaultKind kind :
         {numeric::FaultKind::Overflow, numeric::FaultKind::DivisionByZero, numeric::FaultKind::TypeMismatch}) {
        faultNames_[static_cast<std::size_t>(kind)] = Utf8Field(common::FaultName(kind));
    }
}

void SweepLines::AppendRow(const SweepRow& row, std::string& out) const {
    const Evaluation& evaluation = row.evaluation;
    // The report's fault stands in one figure's cell (FigureCell).
    const Figure faultFigure = evaluation.FaultFigure();
    const auto faultName = [this](const SheetFault& fault) -> const std::string& {
        return faultNames_[static_cast<std::size_t>(fault.kind)];
    };
    LineBuffer line(out);
    std::array<char, 32> value{};
    bool first = true;
    for (const SweepColumn& column : SweepColumns()) {
        if (!first) line.Put('\t');
        first = false;
        switch (column.kind) {
            case SweepColumn::Kind::Value: {
                // SweepValueText, without a string of its own.
                const auto [end, ec] = std::to_chars(value.data(), value.data() + value.size(), row.value);
                line.Field(std::string_view(value.data(), static_cast<std::size_t>(end - value.data())));
                break;
            }
            case SweepColumn::Kind::Figure:
                if (column.figure == Figure::RatingEstimate) {
                    if (evaluation.ratingFault) {
                        line.Put(faultName(*evaluation.ratingFault));
                    } else {
                        line.Field(evaluation.rating);
                    }
                } else if (evaluation.fault && column.figure == faultFigure) {
                    line.Put(faultName(*evaluation.fault));
                } else {
                    line.Field(evaluation.Text(column.figure));
                }
                break;
            case SweepColumn::Kind::LoanLimit:
                switch (LoanLimitOf(evaluation)) {
                    case LoanLimit::Exceeded: line.Put(overLimit_); break;
                    case LoanLimit::Within: line.Put(withinLimit_); break;
                    case LoanLimit::Unknown: break;
                }
                break;
            case SweepColumn::Kind::Note:
                if (evaluation.salesBeyondStock) line.Put(salesBeyondStock_);
                break;
        }
    }
    line.Put('\n');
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

QString DefaultVariantName(int number) { return QStringLiteral("Вариант %1").arg(number); }

QString KeptBeforeLoadName(int number, const QString& loaded) {
    return QStringLiteral("%1 (до загрузки %2)").arg(DefaultVariantName(number), Quoted(loaded));
}

QString CellName(const QString& variant, const QString& row) { return variant + QStringLiteral(": ") + row; }

QString DifferenceCellName(const QString& variant, const QString& row) {
    return CellName(variant, row) + QStringLiteral(", разница с базой");
}

}  // namespace planner
