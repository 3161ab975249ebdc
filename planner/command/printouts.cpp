#include "planner/command/printouts.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/shown_text.h"
#include "planner/text/report_text.h"
#include "planner/text/season_text.h"
#include "planner/text/trial_text.h"

namespace planner {

namespace {

// A variant's name in a warning: a name may hold anything.
constexpr qsizetype kNameCharacters = 40;

}  // namespace

Printout ReportPrintout(const BoxTexts& boxes) {
    const ReportText report = ReportOf(boxes);
    return Printout{report.text, UnreadWarnings(boxes), report.fault};
}

std::optional<Printout> VariantsPrintout(const PlanTrials& trials, std::string_view separator) {
    if (trials.variants.empty()) return std::nullopt;
    Printout printout;
    std::vector<Evaluation> evaluations;
    evaluations.reserve(trials.variants.size());
    for (const Variant& variant : trials.variants) {
        evaluations.push_back(EvaluateVariant(variant.boxes, separator));
        printout.fault = printout.fault || evaluations.back().Faulted();
        const QString name =
            QStringLiteral("«%1»").arg(common::Printable(QString::fromStdString(variant.name), kNameCharacters));
        for (const QString& line : UnreadWarnings(variant.boxes).split('\n', Qt::SkipEmptyParts))
            printout.warnings += QStringLiteral("%1: %2\n").arg(name, line);
    }
    printout.text = VariantsText(trials.variants, evaluations);
    return printout;
}

QString SweepWarnings(const SweepPlan& plan, const BoxTexts& boxes) {
    BoxTexts kept = boxes;
    kept[common::Slot(plan.box)].clear();
    return UnreadWarnings(kept);
}

bool WriteSweep(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator,
                const std::function<bool(std::string_view)>& write) {
    const SweepLines lines(plan.box);
    std::string piece = lines.Header();
    piece.reserve(kSweepPiece + 4096);
    bool fault = false;
    bool written = true;
    ForEachSweepRow(plan, boxes, separator, [&](const SweepRow& row) {
        fault = fault || row.evaluation.Faulted();
        lines.AppendRow(row, piece);
        if (piece.size() < kSweepPiece) return true;
        written = write(piece);
        piece.clear();
        return written;
    });
    if (written && !piece.empty()) write(piece);
    return fault;
}

Printout SweepPrintout(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator) {
    std::string text;
    const bool fault = WriteSweep(plan, boxes, separator, [&text](std::string_view piece) {
        text += piece;
        return true;
    });
    return Printout{QString::fromStdString(text), SweepWarnings(plan, boxes), fault};
}

Printout NextPrintout(const PlanBoxes& boxes, const PlanTrials& trials, const Season& season,
                      std::string_view separator) {
    const Carry carry = CarryPeriod(BoxTextsOf(boxes), season.actual, separator);
    Printout printout;
    if (!carry.Carried()) {
        printout.warnings = CarryRefusalText(carry) + QLatin1Char('\n');
        printout.fault = true;
        return printout;
    }
    for (const QString& warning : CarryWarnings(carry)) printout.warnings += warning + QLatin1Char('\n');
    Season next = season;
    next.periods.push_back(ClosedPeriodOf(BoxTextsOf(boxes), carry, season.actual));
    next.actual = {};
    const PlanToWrite written = WrittenPlan(PlanBoxesOf(carry.next), trials, next);
    if (!written.refusal.isEmpty()) {
        printout.warnings += QStringLiteral("План следующего периода не составить: %1.\n").arg(written.refusal);
        printout.refused = true;
        return printout;
    }
    printout.text = QString::fromUtf8(written.bytes);
    printout.planFile = true;
    return printout;
}

Printout HistoryPrintout(const BoxTexts& boxes, const Season& season, std::string_view separator) {
    const std::vector<PeriodShown> periods = HistoryPeriods(season, boxes, separator);
    const Evaluation open = EvaluateVariant(boxes, separator);
    return Printout{PeriodsText(periods, separator, OpeningRow::Shown), UnreadWarnings(boxes), open.Faulted()};
}

Printout ProjectPrintout(const BoxTexts& boxes, std::size_t periods, std::string_view separator) {
    const Projection projection = Project(boxes, periods, separator);
    Printout printout{PeriodsText(ProjectedPeriods(projection), separator, OpeningRow::Left), {}, false};
    for (const QString& note : ProjectionNotes(projection)) printout.warnings += note + QLatin1Char('\n');
    printout.warnings += UnreadWarnings(boxes);
    printout.fault = std::any_of(projection.periods.begin(), projection.periods.end(),
                                 [](const ProjectedPeriod& period) { return period.evaluation.Faulted(); }) ||
                     projection.faulted.has_value();
    return printout;
}

QString NoVariantsText(const QString& path) {
    return QStringLiteral("в плане «%1» нет запомненных вариантов").arg(common::ShownFileName(path));
}

}  // namespace planner
