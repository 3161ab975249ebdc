// The season in words: the table of a carry and what stops or warns of it,
// the periods side by side (the history with the game's actual figures
// beside the plan, and a projection), both as the view shows them and as
// tab-separated text (what the view copies and `zolvent --history` and
// `--project` print). QtCore only: the command line prints them without a
// display.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "planner/season/carry.h"
#include "planner/season/projection.h"
#include "planner/trial/trial_tables.h"

namespace planner {

// «Период 4»: the period's number as its box holds it, read as the
// boxes read it where that is a whole number, else its place in the list
// (1 for the first).
QString PeriodName(const BoxTexts& boxes, std::size_t place);

// What a carried box takes: «Мощность сл. пер.» of the report, «факт:
// Наличные средства», «очищено», «номер периода + 1».
QString CarrySourceText(const CarriedBox& row);
// Why a carry carries nothing, or empty where it carries.
QString CarryRefusalText(const Carry& carry);
// What the carry dialog says above its table: the loan-limit warning, the
// sales beyond stock and production.
QStringList CarryWarnings(const Carry& carry);

// A period as a column of periods side by side: its boxes, the figures of
// its report as shown (with the locale's separator; the fault's name in the
// cell of the line a fault stopped at), the actual figures as typed where
// any, the loan-limit warning in words and the opening difference.
struct PeriodShown {
    QString name;
    BoxTexts boxes{};
    FigureTexts plan{};  // by label, the estimate under Figure::RatingEstimate
    FigureTexts fact{};  // as typed; all empty where none is typed
    QString loanLimit;   // in words, or empty after a fault within the ceiling
    QString opening;     // the opening difference, or «—»
    bool projected = false;
    bool HasFacts() const { return AnyFigure(fact); }
};

// The closed periods, oldest first, then the open one computed afresh
// from its boxes with the separator.
std::vector<PeriodShown> HistoryPeriods(const Season& season, const BoxTexts& open, std::string_view separator);
// The periods of a projection, each marked projected.
std::vector<PeriodShown> ProjectedPeriods(const Projection& projection);

// A column of periods side by side: a period's plan, and for a period with
// actual figures also its facts and the facts less the plan.
struct PeriodColumn {
    enum class Kind { Plan, Fact, Difference };
    std::size_t period = 0;
    Kind kind = Kind::Plan;
};
std::vector<PeriodColumn> PeriodColumns(std::span<const PeriodShown> periods);
// The rows: the boxes that differ between any two periods, the report's
// lines under their headings, the opening difference (where asked), the
// warning, «РИФ».
enum class OpeningRow { Shown, Left };
std::vector<TrialRow> PeriodTableRows(std::span<const PeriodShown> periods, OpeningRow opening);

// «Период 4», or «Период 4: план», «Период 4: факт», «Период 4: откл.».
QString PeriodHeader(const PeriodColumn& column, std::span<const PeriodShown> periods);
// A cell: the plan's text, the fact as typed with the locale's separator,
// the exact difference fact − plan («—» where either has no number).
QString PeriodCell(const TrialRow& row, const PeriodColumn& column, std::span<const PeriodShown> periods,
                   std::string_view separator);

// The periods side by side as tab-separated text: a line of the headers
// after an empty field, then a line a row, a heading alone on its line.
QString PeriodsText(std::span<const PeriodShown> periods, std::string_view separator, OpeningRow opening);

// What a projection says above its table: the first period over the loan
// limit, beyond stock, and where a fault stopped it.
QStringList ProjectionNotes(const Projection& projection);

// What the window's title says of the open period once the plan has a
// history, «период 4»; nothing for a plan without one.
QString OpenPeriodTitle(const Season& season, const BoxTexts& open);
// What the carry's dialog says first: which period goes into the history
// and which one opens. `place` is the period's place in the season.
QString CarryIntroText(const Carry& carry, const BoxTexts& boxes, std::size_t place);

// The word after a count of periods: «период», «периода», «периодов».
QString PeriodsWord(long long count);
// A column of a projected period as the view heads it: «Период 5 (прогноз)».
QString ProjectedHeader(const QString& header);

// A period as the chooser of the actual figures lists it: «Период 3», or
// «Период 4 (открытый)» for the open one.
QString ActualPeriodChoice(const QString& name, bool open);
// What is offered once the actual figures of the last closed period have
// changed since the open one was carried from them, and what was done:
// the boxes by their captions, the replaced ones with their new texts.
QString RecarryOfferText(const QString& closed, const QString& open, const BoxSet& replaced);
QString RecarriedText(const QString& open, const BoxSet& replaced, const BoxTexts& boxes);

}  // namespace planner
