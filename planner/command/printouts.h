// What the planner prints without a window: `zolvent --report PLAN`,
// `--variants PLAN` and `--sweep BOX=FROM:TO:STEP PLAN`, made from the
// plan's boxes and what it keeps with the very texts the window shows and
// copies (report_text.h, trial_text.h), so that the window, its copy and
// the command line say the same. QtCore only: each prints without a
// display.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "planner/trial/plan_trials.h"
#include "planner/trial/sweep.h"

namespace planner {

// What a request without a window prints: the text for standard output,
// the lines for standard error, and whether a calculation fault stopped
// the report or the estimate of a variant or a row (the text is whole all
// the same).
struct Printout {
    QString text;
    QString warnings;
    bool fault = false;
};

// The report of the boxes (ReportOf), warned of each box not read whole
// (UnreadWarnings).
Printout ReportPrintout(const BoxTexts& boxes);

// The plan's variants side by side: VariantsText of each variant
// evaluated with the separator. The warnings are UnreadWarnings of each
// variant's boxes, each line after the variant's name:
//   «Вариант 2»: Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»
// Nothing when the plan keeps no variants.
std::optional<Printout> VariantsPrintout(const PlanTrials& trials, std::string_view separator);

// The sweep over the plan's own boxes: SweepText of RunSweep. The warnings
// are UnreadWarnings of the plan's boxes but the swept one, whose text the
// values take the place of.
Printout SweepPrintout(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator);

// Why --variants prints nothing: «в плане «x.zplan» нет запомненных вариантов».
QString NoVariantsText(const QString& path);

}  // namespace planner
