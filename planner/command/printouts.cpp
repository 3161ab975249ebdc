/*
 * Builds what the planner's command line prints: tables, reports or a plan file as text, the
 * warnings that go with it, and a flag for calculations at fault. Several functions return all of
 * this as a Printout; WriteSweep and WriteGrid instead hand a table out in pieces through a
 * callback, so that it need not be held whole. Where a box has to be emptied or replaced, that is
 * done in a copy.
 */
#include "planner/command/printouts.h"

#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/shown_text.h"
#include "planner/season/projection.h"
#include "planner/text/captions.h"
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
        // Each warning line gets the variant's name in front. Empty parts are skipped because
        // "a\nb\n" would otherwise give a third line with a name and no warning.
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
                const std::function<bool(std::string_view)>& write, std::size_t periodsOut) {
    const SweepLines lines(plan.box);
    std::string piece = lines.Header();
    // A piece is handed out only after a row has taken it to kSweepPiece or beyond, so it can
    // overrun by part of a row; the extra 4096 bytes are room for that.
    piece.reserve(kSweepPiece + 4096);
    bool fault = false;
    bool written = true;
    // Hides which overload runs: 0 and 1 both take the one with the separator, 2 and above the one
    // with PeriodsOut.
    const auto each = [&](const std::function<bool(const SweepRow&)>& row) {
        if (periodsOut > 1) {
            ForEachSweepRow(plan, boxes, PeriodsOut(periodsOut, separator), row);
        } else {
            ForEachSweepRow(plan, boxes, separator, row);
        }
    };
    each([&](const SweepRow& row) {
        fault = fault || row.evaluation.Faulted() || row.evaluation.endedAt != 0;
        lines.AppendRow(row, piece);
        if (piece.size() < kSweepPiece) return true;
        written = write(piece);
        piece.clear();
        return written;
    });
    // Hands out the rows left since the last full piece, unless a write has failed. The result
    // tells of faults only; a failed write is known to the callback alone.
    if (written && !piece.empty()) write(piece);
    return fault;
}

// Prints one of two layouts. With a figure it is a matrix: a head line of the columns' values,
// then a line for each value of plan.rows. Without one, each cell is a line of the sweep's own
// table with the value of plan.rows in front. As in WriteSweep, the result tells of faults, not of
// writing.
bool WriteGrid(const GridPlan& plan, const BoxTexts& boxes, std::string_view separator,
               const std::optional<Figure>& figure, const std::function<bool(std::string_view)>& write,
               std::size_t periodsOut) {
    const SweepLines lines(plan.columns.box);
    // Left empty for 0 or 1 periods, which the lambda below takes as the sign to use the shared
    // evaluator.
    const Evaluate further = periodsOut > 1 ? PeriodsOut(periodsOut, separator) : Evaluate();
    Evaluator evaluator(boxes, separator);
    // Overwritten by each call of evaluate, so a cell must be printed before the next is
    // evaluated.
    SweepRow cell;
    const auto evaluate = [&](std::size_t row, std::size_t column) {
        const std::string rowValue = SweepValueText(SweepValue(plan.rows, row));
        cell.value = SweepValue(plan.columns, column);
        const std::string columnValue = SweepValueText(cell.value);
        if (further) {
            BoxTexts at = boxes;
            at[common::Slot(plan.rows.box)] = rowValue;
            at[common::Slot(plan.columns.box)] = columnValue;
            cell.evaluation = further(at);
        } else {
            evaluator.Set(plan.rows.box, rowValue);
            evaluator.Set(plan.columns.box, columnValue);
            evaluator.Evaluate(cell.evaluation);
        }
        return cell.evaluation.Faulted() || cell.evaluation.endedAt != 0;
    };
    const auto utf8 = [](const QString& text) { return text.toUtf8().toStdString(); };

    std::string piece;
    piece.reserve(kSweepPiece + 4096);
    if (figure) {
        // The tab comes before each value, which leaves the corner above the row values empty:
        // columns 0 and 25 give "\t0\t25".
        for (std::size_t column = 0; column < plan.columns.count; ++column)
            piece += '\t' + utf8(ValueText(SweepValue(plan.columns, column), separator));
        piece += '\n';
    } else {
        piece = utf8(QString::fromUtf8(BoxCaption(plan.rows.box))) + '\t' + lines.Header();
    }
    bool fault = false;
    for (std::size_t row = 0; row < plan.rows.count; ++row) {
        const std::string rowValue = utf8(ValueText(SweepValue(plan.rows, row), separator));
        if (figure) piece += rowValue;
        for (std::size_t column = 0; column < plan.columns.count; ++column) {
            // evaluate has to stand on the left of "||". The other way round, the first fault
            // would short-circuit every later call, and the cells after it would repeat the last
            // evaluation.
            fault = evaluate(row, column) || fault;
            if (figure) {
                piece += '\t' + utf8(FigureCell(cell.evaluation, *figure));
            } else {
                piece += rowValue + '\t';
                lines.AppendRow(cell, piece);
            }
            // Checked after each cell, so with a figure a piece may end in the middle of a line;
            // the pieces make up the table only when joined as they come.
            if (piece.size() >= kSweepPiece) {
                if (!write(piece)) return fault;
                piece.clear();
            }
        }
        if (figure) piece += '\n';
    }
    if (!piece.empty()) write(piece);
    return fault;
}

Printout WherePrintout(const SweepPlan& plan, const BoxTexts& boxes, std::string_view separator,
                       const Condition& condition, std::optional<double> precision, std::size_t periodsOut) {
    const Evaluate evaluate = PeriodsOut(periodsOut, separator);
    const Sweep sweep = periodsOut > 1 ? RunSweep(plan, boxes, evaluate) : RunSweep(plan, boxes, separator);
    const std::vector<Interval> intervals = WhereHolds(sweep.rows, condition);
    Printout printout;
    printout.warnings = SweepWarnings(plan, boxes);
    printout.fault = std::any_of(sweep.rows.begin(), sweep.rows.end(), [](const SweepRow& row) {
        return row.evaluation.Faulted() || row.evaluation.endedAt != 0;
    });
    if (intervals.empty()) {
        // Holding nowhere does not raise the fault flag by itself: the text stays empty and a
        // warning says so.
        printout.warnings += HoldsNowhereText(condition, separator) + QLatin1Char('\n');
        return printout;
    }
    std::vector<RefinedInterval> ends;
    if (precision) {
        ends = RefineIntervals(sweep, intervals, boxes, condition, *precision, evaluate);
    } else {
        for (const Interval& interval : intervals) ends.push_back({interval.first, interval.last, false, false});
    }
    for (const RefinedInterval& end : ends) {
        printout.text +=
            ValueText(end.first, separator) + QLatin1Char('\t') + ValueText(end.last, separator) + QLatin1Char('\n');
    }
    return printout;
}

double SeekPrecision(Box box, double from, double to) {
    const double low = std::min(from, to), high = std::max(from, to);
    // The range is treated as an ascending sweep of kSeekGrid equal steps, which takes kSeekGrid +
    // 1 values. From 1000 to 0 gives low 0, high 1000 and a step of 1000 / kSeekGrid, the same as
    // from 0 to 1000.
    SweepPlan plan{box, low, (high - low) / static_cast<double>(kSeekGrid), high, kSeekGrid + 1, true};
    return DefaultPrecision(plan);
}

Printout SeekPrintout(const SeekRequest& request, const BoxTexts& boxes, std::string_view separator,
                      std::size_t periodsOut) {
    const SeekResult result = Seek(request, boxes, PeriodsOut(periodsOut, separator));
    BoxTexts others = boxes;
    others[common::Slot(request.box)].clear();  // the values tried take its place
    Printout printout;
    printout.warnings = UnreadWarnings(others);
    if (result.kind == SeekResult::Kind::Found) {
        printout.text = ValueText(result.found.value, separator) + QLatin1Char('\t') +
                        QString::fromStdString(result.found.figure) + QLatin1Char('\n');
        return printout;
    }
    // Unlike in WherePrintout, finding nothing is a fault here, explained among the warnings with
    // the text left empty.
    printout.warnings += SeekFailureText(request, result, separator) + QLatin1Char('\n');
    printout.fault = true;
    return printout;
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
    // The two ways to fail are kept apart: a period that cannot be carried over sets fault, a next
    // plan that cannot be written sets refused. The text stays empty in both.
    if (!carry.Carried()) {
        printout.warnings = CarryRefusalText(carry) + QLatin1Char('\n');
        printout.fault = true;
        return printout;
    }
    for (const QString& warning : CarryWarnings(carry)) printout.warnings += warning + QLatin1Char('\n');
    Season next = season;
    // The period being closed joins the history together with its actual figures, which are then
    // emptied in the copy, as the next period has none yet. The caller's season is left as it was.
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
    // Evaluated here for the fault flag alone, which therefore tells of the plan's current boxes
    // and not of the earlier periods in the table.
    const Evaluation open = EvaluateVariant(boxes, separator);
    return Printout{PeriodsText(periods, separator, OpeningRow::Shown), UnreadWarnings(boxes), open.Faulted()};
}

Printout ProjectPrintout(const BoxTexts& boxes, std::size_t periods, std::string_view separator) {
    const Projection projection = Project(boxes, periods, separator);
    Printout printout{PeriodsText(ProjectedPeriods(projection), separator, OpeningRow::Left), {}, false};
    for (const QString& note : ProjectionNotes(projection)) printout.warnings += note + QLatin1Char('\n');
    printout.warnings += UnreadWarnings(boxes);
    // A fault may be recorded in a period's evaluation or in projection.faulted, so both are
    // asked.
    printout.fault = std::any_of(projection.periods.begin(), projection.periods.end(),
                                 [](const ProjectedPeriod& period) { return period.evaluation.Faulted(); }) ||
                     projection.faulted.has_value();
    return printout;
}

QString NoVariantsText(const QString& path) {
    return QStringLiteral("в плане «%1» нет запомненных вариантов").arg(common::ShownFileName(path));
}

}  // namespace planner
