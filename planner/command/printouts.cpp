#include "planner/command/printouts.h"

#include <QStringList>

#include <algorithm>
#include <vector>

#include "common/text/shown_text.h"
#include "planner/text/report_text.h"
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

Printout SweepPrintout(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator) {
    const Sweep sweep = RunSweep(plan, boxes, separator);
    BoxTexts kept = boxes;
    kept[common::Slot(plan.box)].clear();
    const bool fault =
        std::any_of(sweep.rows.begin(), sweep.rows.end(), [](const SweepRow& row) { return row.evaluation.Faulted(); });
    return Printout{SweepText(sweep), UnreadWarnings(kept), fault};
}

QString NoVariantsText(const QString& path) {
    return QStringLiteral("в плане «%1» нет запомненных вариантов").arg(common::ShownFileName(path));
}

}  // namespace planner
