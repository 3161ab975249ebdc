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
#include "planner/trial/refine.h"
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
// What the loans figure says in its tooltip: «Предел займа 15010; запас
// 7410», or «Предел займа 7567,21; превышен на 32,79» when over, the
// numbers as LoanCeilingText and LoanHeadroomText write them; empty
// without a headroom.
QString LoansTip(const std::string& ceiling, const std::string& headroom);
// The whole message of the evaluation's fault, the report's or else the
// estimate's, or empty.
QString FaultCellTip(const Evaluation& evaluation);

// A variant's column header: its name as shown, «(база)» for the base, and
// the fault of its report or estimate: «нет фирм — Деление на ноль».
QString VariantHeader(const QString& name, bool base, const Evaluation& evaluation);
// Its tooltip: the whole name, then the whole fault message, each as
// tooltips show texts (common::TooltipOf).
QString VariantHeaderTip(const QString& name, const Evaluation& evaluation);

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

// A number of the trials as they show it, next to the report's figures:
// the shortest text that reads back as exactly that double (the text the
// box held, SweepValueText) with the decimal separator of the figures for
// its point: "40,5" where the figures are written with ",", "1e+20" alike.
QString ValueText(double value, std::string_view separator);

QString SweepHeader(const SweepColumn& column, Box swept);
// The value as the box held it, with the separator of the row's figures
// (ValueText), a figure as FigureCell shows it, the warning as
// LoanLimitCell, the note where the expected sales exceed the units stored
// plus produced.
QString SweepCell(const SweepColumn& column, const SweepRow& row);
// The note on a row: the expected sales beyond the units stored plus
// produced, and for a period further out, the period on the way whose loans
// exceeded the ceiling and the one the projection ended at, "; " between.
QString NoteCell(const Evaluation& evaluation);
// The longest text a cell of the column can hold, whatever the row: the
// warning, the note; empty for the value's and the figures' columns.
QString SweepColumnLongest(const SweepColumn& column);
// The swept value's cell of the sweep with the most characters, the first
// of them; empty without rows. Values of one sweep differ in their widths
// by their characters, digits being of one width.
QString SweepLongestValue(const Sweep& sweep);

// What the chart says of the row under the mouse: the value, the figure's
// text exactly as the table shows it, the warning and the note.
QString SweepPointText(const SweepRow& row, Box swept, Figure figure);

// The sweep as tab-separated text: a line of the column headers, then a
// line a row.
QString SweepText(const Sweep& sweep);
// Part of it, as a copy of the cells selected takes it: the headers of the
// columns given, then a line for each row given, in the order given.
QString SweepText(const Sweep& sweep, std::span<const std::size_t> rows, std::span<const std::size_t> columns);

// SweepText's lines one at a time as UTF-8, for a sweep written as its rows
// are computed: the header's line, then each row's line added to a buffer,
// so that the lines together are the bytes of SweepText as a printout
// (common::PrintableLines). The words every row may say are made once, with
// the header.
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
// The periods out typed: a whole number from 1 to kMaxProjectedPeriods, or
// nothing; and why another text was refused.
std::optional<std::size_t> ReadPeriodsOut(const QString& text);
QString NotAPeriodsOutText(const QString& field, const QString& text);
// What a status line adds of a sweep, a table or a seek several periods
// out: «через 3 периода»; nothing for the open period itself.
QString PeriodsOutText(std::size_t periods);
// The same before an answer: «Через 3 периода: ».
QString PeriodsOutLead(std::size_t periods);
// What went wrong on the way of a projection (PeriodsOut): «предел займа
// превышен в периоде 2», «прогноз прерван в периоде 4»; empty for nothing.
QString OnTheWayText(const Evaluation& evaluation);
// Why a request makes no sweep, in words.
QString SweepProblemText(SweepProblem problem);

// The conditions, as the form lists them.
QString ConditionName(ConditionKind kind);

// "от 0 до 50 (3 значения)"; the values as ValueText writes them.
QString IntervalText(const Interval& interval, std::string_view separator);
// Every interval where the condition holds, or that it holds nowhere.
QString IntervalsText(std::span<const Interval> intervals, const Condition& condition, std::string_view separator);
// What «Найти» found: the figure's text and the value it stands at; where
// it found nothing, why: the condition holds in no row (holdsAnywhere
// false), or the figure is no number in any row where it holds.
QString BestText(const std::optional<Best>& best, const Condition& within, bool holdsAnywhere, Figure figure,
                 Extreme extreme, Box swept, std::string_view separator);
// Why «Найти» found nothing, in a sweep or a table: the condition holds
// `nowhere` ("ни при одном значении ряда"; holdsAnywhere false), or the
// figure is a number in none of the places looked in ("ни в одной строке").
QString NothingFoundText(const Condition& within, bool holdsAnywhere, Figure figure, const char* nowhere,
                         const char* noPlace);

// The condition in words, its bound as ValueText writes it:
// "«Чистая прибыль» не меньше 25", "без превышения предела займа"; empty
// for none.
QString ConditionText(const Condition& condition, std::string_view separator);
// What a goal seek found in words, its numbers as ValueText writes them:
// where the condition holds nowhere in the range, «Ни при одном значении
// поля «Производство» от 0 до 1000 «Чистая прибыль» не меньше 8000; ближе
// всего 7410 при значении 500.» (or that the figure is no number anywhere);
// where no value gives the target exactly, «Ровно 8000 «Чистая прибыль» не
// бывает: при значении 57 — 7990, при значении 58 — 8010.»
QString SeekFailureText(const SeekRequest& request, const SeekResult& result, std::string_view separator);
// «Условие «Чистая прибыль» не меньше 8000 не выполняется ни при одном
// значении.»
QString HoldsNowhereText(const Condition& condition, std::string_view separator);

// What a sweep shown is of: the box, its values and their step, where the
// other boxes came from and the condition its intervals are of, the
// numbers as ValueText writes them.
QString SweepDescription(const SweepPlan& plan, const Condition& condition, const QString& source,
                         std::string_view separator);
// What the window says of a sweep shown whose settings or boxes changed.
QString StaleSweepText();

// Why the chart module is not to be had, naming where it was looked for:
// «нет модуля «/usr/lib/zolvent/chart/libzolvent_chart.so»», «модуль «…» не
// загружается: DETAIL», «в модуле «…» нет входа DETAIL», «модуль «…» не дал
// графика».
enum class ChartModuleFault { Missing, NotLoaded, NoEntry, NoView };
QString ChartModuleFaultText(ChartModuleFault fault, const QString& path, const QString& detail = {});
// The notice in the chart's place: «График недоступен: REASON.»
QString ChartUnavailableText(const QString& reason);
// «Не удалось сохранить график «PATH»: REASON.»
QString ChartNotSavedText(const QString& path, const QString& reason);

// The title of a chart saved for a document, a line each: the figure and
// the swept box («Чистая прибыль по полю «Производство»»); the plan, when
// it has a file, and where the other boxes came from; where a condition,
// if any, holds (IntervalsText, numbers with the separator). source is as
// SweepDescription takes it,
// or empty for the plan's own boxes («Остальные поля из плана «…»»).
QString ChartTitle(Figure figure, Box swept, const QString& planFile, const QString& source, const Condition& condition,
                   std::span<const Interval> intervals, std::string_view separator);
// The name proposed for a chart's file, without its suffix: the plan's
// name and the period, where there are these, then the figure and the box
// («план, период 3 — Чистая прибыль по Производство»), every character a
// file name may not hold on any system a "_".
QString ChartFileName(Figure figure, Box swept, const QString& planName, const QString& period);
// A name as a file may hold it: the characters no file name holds on
// either system, and those a screen does not show, as "_".
QString SafeFileName(QString name);

// What of a plan has changes a save would keep.
struct UnsavedParts {
    bool boxes = false;
    bool variants = false;
    bool sweep = false;   // the sweep's settings
    bool season = false;  // the periods handed in and the actual figures
    bool grid = false;    // the settings of the table of two boxes
};
// The question before anything would drop them, naming only those: «Сохранить
// изменения в плане «план.zplan»: поля и варианты?»; in a window without a
// plan file (fileName empty), where the boxes are the window's, «Сохранить
// в плане запомненные варианты и настройки ряда значений?».
QString ChangesQuestion(const QString& fileName, const UnsavedParts& parts);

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
