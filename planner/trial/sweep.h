// A sweep of one box: the same plan computed for a row of values of one
// box, the other boxes from a base variant. Each value is written into the
// box as the shortest text that the leading-number rule reads back as that
// very double, and each row is the variant evaluation of those boxes, so a
// row reads as `--report` of its boxes.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "planner/trial/evaluation.h"

namespace planner {

inline constexpr std::size_t kMaxSweepValues = 10'000;

// The values are spaced by a step, or spread evenly as a count of values
// from the first to the last.
enum class SweepSpacing { Step, Count };

// What the player asks for.
struct SweepRequest {
    Box box = Box::Production;
    double first = 0.0;
    double last = 0.0;
    SweepSpacing spacing = SweepSpacing::Step;
    double step = 1.0;      // with SweepSpacing::Step
    std::size_t count = 2;  // with SweepSpacing::Count
    friend bool operator==(const SweepRequest&, const SweepRequest&) = default;
};

// Why a request makes no sweep.
enum class SweepProblem {
    None,
    NoSuchBox,         // the box is not one of Text1 to Text27
    NotFinite,         // the first or last value, the step or the span between the values is infinite or not a number
    ZeroStep,          // a step of 0, or a count of two or more between equal values
    StepAwayFromLast,  // the step leads away from the last value
    StepTooFine,       // a step lost beside the values: two rows would have the same value
    CountBelowOne,     // a count of no values
    CountOfOneSpan,    // a single value asked between two different values
    TooManyValues,     // more than kMaxSweepValues values
};

// A request made good: value i is first + i × step, computed for each i
// and not by adding the step again and again, so that no error adds up;
// the last value is the last one asked for when the steps reach it.
//
// Reached means: the steps from the first to the last value make a whole
// number of steps to within kStepTolerance of a step. Their count is then
// taken as that whole number, and the last row takes the last value as
// typed, not first + count × step, which can differ from it in the last
// digits (0.1 × 3 is 0.30000000000000004). Where the steps do not reach
// it, the last row is the last whole step before it. The first row is
// always the first value: a span within the tolerance of no step at all
// (0 to 1 by 1e308) reaches nothing, and makes the one row of the first
// value.
struct SweepPlan {
    Box box = Box::Production;
    double first = 0.0;
    double step = 0.0;
    double last = 0.0;  // the last row's value
    std::size_t count = 0;
    bool lastReached = false;  // the last row takes the last value asked for
};
inline constexpr double kStepTolerance = 1e-9;

struct SweepPlanning {
    SweepProblem problem = SweepProblem::None;
    SweepPlan plan;  // when there is no problem
};
SweepPlanning PlanSweep(const SweepRequest& request);

// The value of row i (below plan.count); never negative zero.
double SweepValue(const SweepPlan& plan, std::size_t i);
// The shortest text that the leading-number rule reads back as exactly
// the value: std::to_chars, "." as the decimal point ("25", "0.1", "1e+20").
std::string SweepValueText(double value);
// The base's boxes with row i's value in the swept box.
BoxTexts SweepBoxes(const SweepPlan& plan, const BoxTexts& base, std::size_t i);

// How a plan's boxes are evaluated: the period itself (EvaluateVariant,
// ThisPeriod in refine.h), or a period further out (PeriodsOut in
// planner/season/projection.h). Called from several threads at once.
using Evaluate = std::function<Evaluation(const BoxTexts& boxes)>;

struct SweepRow {
    double value = 0.0;
    Evaluation evaluation;
};

struct Sweep {
    SweepPlan plan;
    std::vector<SweepRow> rows;
    // The price is swept at the expected sales typed: the report takes the
    // sales as typed whatever the price, so only the price in the revenue
    // changes, never the units sold.
    bool salesFixedWhilePriceSwept = false;
};

// The rows of the plan over the base's boxes in order, one at a time on
// this thread, each the row RunSweep makes, handed to `row` before the next
// is computed and kept nowhere: output written as the rows come holds one
// row at a time. The rows stop after one for which `row` returns false.
void ForEachSweepRow(const SweepPlan& plan, const BoxTexts& base, std::string_view separator,
                     const std::function<bool(const SweepRow&)>& row);

// The same, each row's boxes evaluated by `evaluate` instead.
void ForEachSweepRow(const SweepPlan& plan, const BoxTexts& base, const Evaluate& evaluate,
                     const std::function<bool(const SweepRow&)>& row);

// Every row of the plan over the base's boxes, figures with the separator.
// The rows do not depend on one another: a long sweep runs them on up to
// `threads` threads (0: as many as the processor runs at once), each a run
// of consecutive rows, and the rows are the same whatever the number. It
// returns when every row is done; a window runs it off its own thread.
//
// `room`: the rows of a sweep done with (SweepRoom), which the new rows
// are written over, every part of each replaced: ten thousand rows are
// megabytes, which fresh memory faults in page by page and which the old
// rows free string by string. Rows too few for the plan are not taken.
Sweep RunSweep(const SweepPlan& plan, const BoxTexts& base, std::string_view separator, unsigned threads = 0,
               std::vector<SweepRow> room = {});

// The same, each row's boxes evaluated by `evaluate` instead, on up to
// `threads` threads.
Sweep RunSweep(const SweepPlan& plan, const BoxTexts& base, const Evaluate& evaluate, unsigned threads = 0,
               std::vector<SweepRow> room = {});

// The rows of the last sweep done with, kept for the next one to take as
// its room: a window that sweeps again and again reuses one sweep's rows
// beside the one it shows. A sweep is let go on whichever thread held it
// last, so the room is taken and kept under a lock.
class SweepRoom {
public:
    // The rows, in place of those kept before, which go.
    void Keep(std::vector<SweepRow>&& rows);
    // The rows kept, if any; none are kept afterwards.
    std::vector<SweepRow> Take();

private:
    std::mutex mutex_;
    std::vector<SweepRow> rows_;
};

}  // namespace planner
