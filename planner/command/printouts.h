// What the planner prints without a window: `zolvent --report PLAN`,
// `--variants PLAN` and `--sweep BOX=FROM:TO:STEP PLAN`, made from the
// plan's boxes and what it keeps with the very texts the window shows and
// copies (report_text.h, trial_text.h), so that the window, its copy and
// the command line say the same. QtCore only: each prints without a
// display.
#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "planner/plan/plan_file.h"
#include "planner/trial/condition.h"
#include "planner/trial/grid.h"
#include "planner/trial/plan_trials.h"
#include "planner/trial/refine.h"
#include "planner/trial/sweep.h"

namespace planner {

// What a request without a window prints: the text for standard output,
// the lines for standard error, and whether a calculation fault stopped
// the report or the estimate of a variant or a row (the text is whole all
// the same), or the request was refused with nothing printed. A text is a
// table or lines, which goes out with the control characters of the plan's
// texts escaped (common::PrintableLines), or a plan file, whose JSON
// escapes them itself and must stay the file it is.
struct Printout {
    QString text;
    QString warnings;
    bool fault = false;
    bool refused = false;
    bool planFile = false;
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
// values take the place of (SweepWarnings).
Printout SweepPrintout(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator);
QString SweepWarnings(const SweepPlan& plan, const BoxTexts& boxes);

// The same text written as its rows are computed, as `zolvent --sweep`
// prints it: the rows one at a time (ForEachSweepRow), their lines
// (SweepLines) gathered into pieces of about kSweepPiece bytes, each handed
// to `write`, nothing held for all the rows. `write` returns false once the
// output is lost, and no row is computed after that. Returns whether a
// calculation fault stopped the report or the estimate of a row written.
inline constexpr std::size_t kSweepPiece = std::size_t{64} * 1024;
// With periodsOut above 1, each row's figures are those of that period
// out (PeriodsOut), the first column still the swept value.
bool WriteSweep(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator,
                const std::function<bool(std::string_view)>& write, std::size_t periodsOut = 1);

// `--sweep A --sweep B`: the table of two boxes over the plan's own boxes,
// the first box varying slowest, written as it is computed, as WriteSweep
// writes. Without a figure: a header of the first box's caption and then
// the sweep's header of the second box, then a line a pair, the first box's
// value and then the second box's sweep's line. With a figure (`--line`):
// a first line of the second box's values after an empty field, then a
// line a value of the first box, that value and the figure's cell
// (FigureCell) at each value of the second. Returns whether a calculation
// fault stopped a cell's report or estimate, or its projection.
bool WriteGrid(const GridPlan& plan, const BoxTexts& boxes, std::string_view separator,
               const std::optional<Figure>& figure, const std::function<bool(std::string_view)>& write,
               std::size_t periodsOut = 1);

// `--sweep ROW --where CONDITION [--precision P]`: the intervals of the
// sweep's values where the condition holds, a line each, the first and the
// last value (ValueText) tab-separated, their ends refined to the
// precision by bisection on the report itself where one is given
// (RefineIntervals); where it holds nowhere, nothing and a line saying so
// on standard error. A fault in any row counts, as in --sweep.
Printout WherePrintout(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator,
                       const Condition& condition, std::optional<double> precision, std::size_t periodsOut = 1);

// `--seek CONDITION --by BOX=FROM:TO`: the value found and the figure there,
// tab-separated; where no value of the range meets the condition, or none
// gives an "equal" target exactly, nothing on standard output, the words
// of SeekFailureText on standard error and a fault's status.
Printout SeekPrintout(const SeekRequest& request, const BoxTexts& boxes, std::string_view separator,
                      std::size_t periodsOut = 1);
// The precision of a seek where none is typed: that of a sweep of the
// range in kSeekGrid steps (DefaultPrecision).
double SeekPrecision(Box box, double from, double to);

// Why --variants prints nothing: «в плане «x.zplan» нет запомненных вариантов».
QString NoVariantsText(const QString& path);

// --next: the plan of the next period as a plan file of its own, the
// period closed into its history, each box carried from the plan's actual
// figures where it has them, else from its report. A report that faults,
// or a period's number that cannot be read, prints nothing and says why
// as a fault; the loan-limit warning and the sales beyond stock are said
// on standard error, and the plan carries.
Printout NextPrintout(const PlanBoxes& boxes, const PlanTrials& trials, const Season& season,
                      std::string_view separator);

// --history: the closed periods and the open one side by side
// (PeriodsText of HistoryPeriods, the opening difference shown); a fault of
// the open period's report counts as one.
Printout HistoryPrintout(const BoxTexts& boxes, const Season& season, std::string_view separator);

// --project N: the projection of N periods in the layout of --variants
// (PeriodsText of ProjectedPeriods without the opening difference); its
// notes and the boxes not read whole on standard error.
Printout ProjectPrintout(const BoxTexts& boxes, std::size_t periods, std::string_view separator);

}  // namespace planner
