// `zolvent --variants PLAN` and `zolvent --sweep BOX=FROM:TO:STEP PLAN`:
// the row of a sweep as typed after --sweep, and what each prints, made
// from what the plan keeps with the very texts the variants window shows
// and copies (trial_text.h), so that the window, its copy and the command
// line say the same. QtCore only: both print without a display.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "planner/text/plan_file.h"
#include "planner/trial/plan_trials.h"
#include "planner/trial/sweep.h"

namespace planner {

// A sweep as typed after --sweep, made good, or what is wrong with it.
struct SweepArgument {
    std::optional<SweepRequest> request;  // the box and the values asked for, when nothing is wrong
    SweepPlan plan;                       // with a request: the request made good (PlanSweep)
    QString error;                        // without one: what is wrong, naming the row as typed
};

// "Text4=0:1000:25" or "Производство=0:1000:25": the box as the plan's key
// writes it (Text1 to Text27) or its caption exactly as the window shows
// it, then the first value, the last and the step, each a number as
// ReadTypedNumber reads it with the separator.
SweepArgument ParseSweepArgument(const QString& argument, std::string_view separator);

// What a request without a window prints: the text for standard output,
// the lines for standard error, and whether a calculation fault stopped
// the report or the estimate of a variant or a row (the text is whole all
// the same).
struct Printout {
    QString text;
    QString warnings;
    bool fault = false;
};

// The plan's variants side by side: VariantsText of each variant
// evaluated with the separator. The warnings are UnreadWarnings of each
// variant's boxes, each line after the variant's name:
//   «Вариант 2»: Внимание: «Штраф за увольнение»: прочитано 1; не учтено «,25»
// Nothing when the plan keeps no variants.
std::optional<Printout> VariantsPrintout(const PlanTrials& trials, std::string_view separator);

// The sweep over the plan's own boxes: SweepText of RunSweep. The warnings
// are UnreadWarnings of the plan's boxes but the swept one, whose text the
// values take the place of.
Printout SweepPrintout(const SweepPlan& plan, const PlanBoxes& boxes, std::string_view separator);

// Why --variants prints nothing: «в плане «x.zplan» нет запомненных вариантов».
QString NoVariantsText(const QString& path);

}  // namespace planner
