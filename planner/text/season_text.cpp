#include "planner/text/season_text.h"

#include <charconv>
#include <cmath>

#include "common/text/fault_text.h"
#include "numeric/number_text.h"
#include "planner/text/captions.h"
#include "planner/text/report_text.h"
#include "planner/text/trial_text.h"
#include "planner/trial/decimal.h"
#include "planner/trial/evaluation.h"

namespace planner {

namespace {

QString Words(const char* text) { return QString::fromUtf8(text); }
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// A text with "." or "," as its point, shown with the separator.
std::string WithSeparator(std::string text, std::string_view separator) {
    const std::size_t point = text.find_first_of(".,");
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

// A typed actual figure as the table shows it, or nothing where it is none.
std::string ShownFact(const std::string& typed, std::string_view separator) {
    if (typed.empty() || !ReadActual(typed, separator)) return {};
    const std::size_t first = typed.find_first_not_of(" \t");
    const std::size_t last = typed.find_last_not_of(" \t");
    return WithSeparator(typed.substr(first, last - first + 1), separator);
}

// A field of tab-separated text keeps to its field.
QString Field(QString text) {
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')}) text.replace(c, QLatin1Char(' '));
    return text;
}

bool HasNoCells(const TrialRow& row) {
    return row.kind == TrialRow::Kind::BoxesHeading || row.kind == TrialRow::Kind::BlockHeading;
}

}  // namespace

QString PeriodName(const BoxTexts& boxes, std::size_t place) {
    try {
        const double number = numeric::ParseInput(boxes[common::Slot(Box::PeriodNumber)]);
        if (std::abs(number) < 1e15 && number == std::floor(number)) {
            return QStringLiteral("Период %1").arg(static_cast<qint64>(number));
        }
    } catch (const numeric::CalcError&) {
    }
    return QStringLiteral("Период %1").arg(place + 1);
}

QString CarrySourceText(const CarriedBox& row) {
    switch (row.rule.kind) {
        case CarryRule::Kind::Figure: {
            const QString line = FigureCaption(row.rule.figure);
            return row.fromActual ? QStringLiteral("факт: «%1»").arg(line) : QStringLiteral("отчёт: «%1»").arg(line);
        }
        case CarryRule::Kind::Emptied: return QStringLiteral("очищено: относится к новому периоду");
        case CarryRule::Kind::NextNumber: return QStringLiteral("номер периода + 1");
    }
    return {};
}

QString CarryRefusalText(const Carry& carry) {
    if (carry.evaluation.fault) {
        return QStringLiteral("Следующий период не составить: отчёт этого периода не рассчитывается. %1")
            .arg(FaultMessage(*carry.evaluation.fault));
    }
    if (carry.numberFault) {
        return QStringLiteral("Следующий период не составить: «%1» не читается как число (%2).")
            .arg(Words(BoxCaption(Box::PeriodNumber)), common::FaultName(*carry.numberFault));
    }
    return {};
}

QStringList CarryWarnings(const Carry& carry) {
    QStringList warnings;
    if (carry.evaluation.loanLimitExceeded) {
        warnings << QStringLiteral("%1 Займы переносятся такими, какими их показывает отчёт, выше предела.")
                        .arg(Words(kLoanLimitWarningText));
    }
    if (carry.evaluation.salesBeyondStock) {
        warnings << QStringLiteral("В этом периоде %1: склад переносится таким, каким его показывает отчёт.")
                        .arg(Words(kSalesBeyondStockNote));
    }
    return warnings;
}

std::vector<PeriodShown> HistoryPeriods(const Season& season, const BoxTexts& open, std::string_view separator) {
    std::vector<PeriodShown> periods;
    periods.reserve(season.periods.size() + 1);
    for (std::size_t i = 0; i < season.periods.size(); ++i) {
        const ClosedPeriod& closed = season.periods[i];
        PeriodShown& shown = periods.emplace_back();
        shown.name = PeriodName(closed.boxes, i);
        shown.boxes = closed.boxes;
        for (std::size_t slot = 0; slot < kFigureSlots; ++slot) {
            if (!closed.report[slot].empty()) shown.plan[slot] = WithSeparator(closed.report[slot], separator);
        }
        // The kept report holds no ceiling, which its boxes give again as
        // the report computed them: the headroom of the loans it shows.
        std::string& headroom = shown.plan[common::Slot(Figure::LoanHeadroom)];
        if (headroom.empty()) {
            const Evaluation again = EvaluateVariant(closed.boxes, ".");
            headroom = WithSeparator(
                LoanHeadroomText(again.loanCeiling, closed.report[common::Slot(Figure::Loans)], "."), separator);
        }
        shown.fact = closed.actual;
        shown.loanLimit = Words(closed.loanLimitExceeded ? kLoanLimitWarningText : kWithinLoanLimitText);
        shown.opening = FromStd(OpeningDifference(closed.boxes, separator).value_or(kNoDifference));
    }
    const Evaluation evaluation = EvaluateVariant(open, separator);
    PeriodShown& shown = periods.emplace_back();
    shown.name = PeriodName(open, season.periods.size());
    shown.boxes = open;
    for (const Figure figure : SweepFigures()) {
        shown.plan[common::Slot(figure)] = FigureCell(evaluation, figure).toStdString();
    }
    shown.fact = season.actual;
    shown.loanLimit = LoanLimitCell(evaluation);
    shown.opening = FromStd(OpeningDifference(open, separator).value_or(kNoDifference));
    return periods;
}

std::vector<PeriodShown> ProjectedPeriods(const Projection& projection) {
    std::vector<PeriodShown> periods;
    periods.reserve(projection.periods.size());
    for (std::size_t i = 0; i < projection.periods.size(); ++i) {
        const ProjectedPeriod& projected = projection.periods[i];
        PeriodShown& shown = periods.emplace_back();
        shown.name = PeriodName(projected.boxes, i);
        shown.boxes = projected.boxes;
        for (const Figure figure : SweepFigures()) {
            shown.plan[common::Slot(figure)] = FigureCell(projected.evaluation, figure).toStdString();
        }
        shown.loanLimit = LoanLimitCell(projected.evaluation);
        shown.opening = FromStd(projected.openingDifference.value_or(kNoDifference));
        shown.projected = true;
    }
    return periods;
}

std::vector<PeriodColumn> PeriodColumns(std::span<const PeriodShown> periods) {
    std::vector<PeriodColumn> columns;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        columns.push_back({i, PeriodColumn::Kind::Plan});
        if (!periods[i].HasFacts()) continue;
        columns.push_back({i, PeriodColumn::Kind::Fact});
        columns.push_back({i, PeriodColumn::Kind::Difference});
    }
    return columns;
}

std::vector<TrialRow> PeriodTableRows(std::span<const PeriodShown> periods, OpeningRow opening) {
    std::vector<Variant> asVariants;
    asVariants.reserve(periods.size());
    for (const PeriodShown& period : periods) asVariants.push_back({{}, period.boxes});
    const std::vector<Box> differing = DifferingBoxes(asVariants);
    return opening == OpeningRow::Shown ? PeriodRows(differing) : ComparisonRows(differing);
}

QString PeriodHeader(const PeriodColumn& column, std::span<const PeriodShown> periods) {
    const PeriodShown& period = periods[column.period];
    if (!period.HasFacts()) return period.name;
    switch (column.kind) {
        case PeriodColumn::Kind::Plan: return period.name + QStringLiteral(": план");
        case PeriodColumn::Kind::Fact: return period.name + QStringLiteral(": факт");
        case PeriodColumn::Kind::Difference: return period.name + QStringLiteral(": откл.");
    }
    return {};
}

QString PeriodCell(const TrialRow& row, const PeriodColumn& column, std::span<const PeriodShown> periods,
                   std::string_view separator) {
    const PeriodShown& period = periods[column.period];
    const bool figures = IsFigureRow(row);
    if (column.kind != PeriodColumn::Kind::Plan && !figures) return {};
    switch (row.kind) {
        case TrialRow::Kind::BoxesHeading:
        case TrialRow::Kind::BlockHeading: return {};
        case TrialRow::Kind::Box: return FromStd(period.boxes[common::Slot(row.box)]);
        case TrialRow::Kind::OpeningDifference: return period.opening;
        case TrialRow::Kind::LoanLimit: return period.loanLimit;
        case TrialRow::Kind::Figure:
        case TrialRow::Kind::Rating: break;
    }
    const std::size_t slot = common::Slot(row.figure);
    const std::string fact = ShownFact(period.fact[slot], separator);
    switch (column.kind) {
        case PeriodColumn::Kind::Plan: return FromStd(period.plan[slot]);
        case PeriodColumn::Kind::Fact: return FromStd(fact);
        case PeriodColumn::Kind::Difference: return FromStd(FigureDifference(fact, period.plan[slot], separator));
    }
    return {};
}

QString PeriodsText(std::span<const PeriodShown> periods, std::string_view separator, OpeningRow opening) {
    const std::vector<PeriodColumn> columns = PeriodColumns(periods);
    QString text;
    QStringList header{QString()};
    for (const PeriodColumn& column : columns) header << Field(PeriodHeader(column, periods));
    text += header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const TrialRow& row : PeriodTableRows(periods, opening)) {
        QStringList fields{RowCaption(row)};
        if (!HasNoCells(row)) {
            for (const PeriodColumn& column : columns) fields << Field(PeriodCell(row, column, periods, separator));
        }
        text += fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QStringList ProjectionNotes(const Projection& projection) {
    const auto name = [&projection](std::size_t i) { return PeriodName(projection.periods[i].boxes, i); };
    QStringList notes;
    if (projection.firstOverLimit) {
        notes << QStringLiteral("%1: превышен предел займа.").arg(name(*projection.firstOverLimit));
    }
    if (projection.firstBeyondStock) {
        notes << QStringLiteral("%1: %2.").arg(name(*projection.firstBeyondStock), Words(kSalesBeyondStockNote));
    }
    if (projection.faulted) {
        const ProjectedPeriod& stopped = projection.periods[*projection.faulted];
        const QString why =
            stopped.evaluation.fault
                ? FaultMessage(*stopped.evaluation.fault)
                : QStringLiteral("«%1» не читается как число (%2)")
                      .arg(Words(BoxCaption(Box::PeriodNumber)),
                           common::FaultName(projection.numberFault.value_or(numeric::FaultKind::Overflow)));
        notes << QStringLiteral("%1: прогноз остановлен. %2").arg(name(*projection.faulted), why);
    }
    return notes;
}

QString OpenPeriodTitle(const Season& season, const BoxTexts& open) {
    if (season.periods.empty()) return {};
    return PeriodName(open, season.periods.size()).toLower();
}

QString CarryIntroText(const Carry& carry, const BoxTexts& boxes, std::size_t place) {
    return QStringLiteral("%1 уходит в историю плана с отчётом, рассчитанным заново по полям; открывается %2.")
        .arg(PeriodName(boxes, place), PeriodName(carry.next, place + 1).toLower());
}

QString PeriodsWord(long long count) {
    const long long tens = count % 100, units = count % 10;
    if (tens >= 11 && tens <= 14) return QStringLiteral("периодов");
    if (units == 1) return QStringLiteral("период");
    if (units >= 2 && units <= 4) return QStringLiteral("периода");
    return QStringLiteral("периодов");
}

QString ProjectedHeader(const QString& header) { return QStringLiteral("%1 (%2)").arg(header, Words(kProjectedMark)); }

QString ActualPeriodChoice(const QString& name, bool open) {
    return open ? QStringLiteral("%1 (открытый)").arg(name) : name;
}

namespace {

QString BoxList(const BoxSet& boxes, const BoxTexts* texts) {
    QStringList names;
    for (const CarryRule& rule : kCarryRules) {
        const std::size_t slot = common::Slot(rule.box);
        if (!boxes.test(slot)) continue;
        const QString name = QStringLiteral("«%1»").arg(Words(BoxCaption(rule.box)));
        names << (texts == nullptr ? name : QStringLiteral("%1: %2").arg(name, FromStd((*texts)[slot])));
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

QString RecarryOfferText(const QString& closed, const QString& open, const BoxSet& replaced) {
    return QStringLiteral(
               "Фактические данные за %1 изменились после переноса. Перенести их в %2 заново? Заменятся поля, "
               "которые с переноса не менялись: %3.")
        .arg(closed.toLower(), open.toLower(), BoxList(replaced, nullptr));
}

QString RecarriedText(const QString& open, const BoxSet& replaced, const BoxTexts& boxes) {
    return QStringLiteral("Перенесено заново в %1, заменены поля %2.").arg(open.toLower(), BoxList(replaced, &boxes));
}

}  // namespace planner
