// The decisions tried side by side as text: the text of every cell of the
// comparison of variants and of a sweep (their rows and columns are those
// of trial_tables.h), both tables as tab-separated text (what "Копировать
// таблицу" puts on the clipboard and what the command line prints), and the
// sentences the window «Варианты» says. QtCore only: the command line prints the tables
// without a display. The cells are the figures of the engine's evaluations
// as they come, so that a column reads as `--report` of its boxes.
#pragma once

#include <QString>

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/trial/condition.h"
#include "planner/trial/plan_trials.h"
#include "planner/trial/sweep.h"
#include "planner/trial/trial_tables.h"

namespace planner {

// A report figure as a row or a column names it: its name as a screen
// reader says it (FigureName), with ", %" where the report shows a "%".
QString FigureCaption(Figure figure);
QString RowCaption(const TrialRow& row);

// What a cell shows of a figure: the figure's text as the window would
// show it; in the cell of the line a fault stopped at, the fault's name
// (common::FaultName), the figures the report did not reach being empty;
// for the estimate, the name of its own fault.
QString FigureCell(const Evaluation& evaluation, Figure figure);
// The loan-limit warning in words: the warning's text where the window
// would open it (also after a later fault, as `--report` prints it),
// kWithinLoanLimitText where the report ran to the end within the
// ceiling, and nothing after a fault within it.
QString LoanLimitCell(const Evaluation& evaluation);
// The whole message of the evaluation's fault, the report's or else the
// estimate's, or empty.
QString FaultCellTip(const Evaluation& evaluation);

// The cell of a variant in a row; empty in a heading.
QString VariantCell(const TrialRow& row, const Variant& variant, const Evaluation& evaluation);
// The variant's figure minus the base's, exact (FigureDifference): "—"
// where either has no number; empty in a row of no figures.
QString DifferenceCell(const TrialRow& row, const Evaluation& evaluation, const Evaluation& base);

// The comparison as tab-separated text, a line a row: a first line of the
// variants' names after an empty field, then each row's caption and the
// cell of each variant, a heading alone on its line. No differences. A tab
// or a line break inside a name or a box text becomes a space, so that
// every line keeps its fields. evaluations[i] is that of variants[i].
QString VariantsText(std::span<const Variant> variants, std::span<const Evaluation> evaluations);

QString SweepHeader(const SweepColumn& column, Box swept);
// The value as the box held it (SweepValueText), a figure as FigureCell
// shows it, the warning as LoanLimitCell, the note where the expected sales
// exceed the units stored plus produced.
QString SweepCell(const SweepColumn& column, const SweepRow& row);

// What the chart says of the row under the mouse: the value, the figure's
// text exactly as the table shows it, the warning and the note.
QString SweepPointText(const SweepRow& row, Box swept, Figure figure);

// The sweep as tab-separated text: a line of the column headers, then a
// line a row.
QString SweepText(const Sweep& sweep);

// SweepText's lines one at a time as UTF-8, for a sweep written as its rows
// are computed: the header's line, then each row's line added to a buffer,
// so that the lines together are SweepText's bytes. The words every row
// may say are made once, with the header.
class SweepLines {
public:
    explicit SweepLines(Box swept);

    const std::string& Header() const { return header_; }
    void AppendRow(const SweepRow& row, std::string& out) const;

private:
    std::string header_;
    std::array<std::string, 3> faultNames_;  // by FaultKind
    std::string overLimit_, withinLimit_, salesBeyondStock_;
};

// Why the text typed into the field of that caption was refused.
QString NotANumberText(const QString& field, const QString& text);
QString NotACountText(const QString& field, const QString& text);
// Why a request makes no sweep, in words.
QString SweepProblemText(SweepProblem problem);

// The conditions, as the form lists them.
QString ConditionName(ConditionKind kind);

// "от 0 до 50 (3 значения)"; the values as the box held them.
QString IntervalText(const Interval& interval);
// Every interval where the condition holds, or that it holds nowhere.
QString IntervalsText(std::span<const Interval> intervals, const Condition& condition);
// What «Найти» found: the figure's text and the value it stands at.
QString BestText(const std::optional<Best>& best, Figure figure, Extreme extreme, Box swept);

// What a sweep shown is of: the box, its values and where the other boxes
// came from.
QString SweepDescription(const SweepPlan& plan, const QString& source);
// What the window says of a sweep shown whose settings or boxes changed.
QString StaleSweepText();

// «Вариант 3»: the name a variant is kept under unless the player gives one.
QString DefaultVariantName(int number);
// The name under which the boxes are kept before a variant is loaded over
// them: «Вариант 3 (до загрузки «Вариант 1»)».
QString KeptBeforeLoadName(int number, const QString& loaded);
// What a screen reader says a cell is: «Вариант 2: Чистая прибыль».
QString CellName(const QString& variant, const QString& row);
// And a cell of differences.
QString DifferenceCellName(const QString& variant, const QString& row);

}  // namespace planner
