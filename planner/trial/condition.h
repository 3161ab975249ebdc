// Where a condition holds over a sweep's rows: the intervals of swept
// values, every row tested (a range of production can stay within the loan
// ceiling in two separate pieces, so no search that assumes one crossing
// would do), and the best value of a figure within them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/trial/evaluation.h"
#include "planner/trial/sweep.h"

namespace planner {

enum class ConditionKind {
    None,             // every row whose report did not fault
    AtLeast,          // the figure is at least the bound
    AtMost,           // the figure is at most the bound
    WithinLoanLimit,  // «без превышения предела займа»: the loans stay within the ceiling
};

struct Condition {
    ConditionKind kind = ConditionKind::None;
    Figure figure = Figure::None;  // with AtLeast and AtMost: a report figure or the estimate
    double bound = 0.0;            // with AtLeast and AtMost
    friend bool operator==(const Condition&, const Condition&) = default;
};

// Whether an evaluation meets the condition. A report that faulted meets
// none, the loan condition included: its later figures were not computed,
// and a value the report cannot compute to the end is no plan to pick,
// even where the loan test ran before the fault; nor does a period further
// out whose projection stopped short of it. A figure is compared as
// the exact number its text stands for with the bound's shortest decimal
// text (the number typed), and meets no bound where it has no number (the
// estimate after a fault of its own); nor does any figure meet a bound that
// is not finite.
bool Holds(const Evaluation& evaluation, const Condition& condition);
// The same test on what a cell of a table keeps of an evaluation: whether
// its report faulted, whether its loans exceed the ceiling, and the text of
// the condition's figure where the run wrote one, with its separator.
bool Holds(bool reportFaulted, bool overLimit, std::optional<std::string_view> figure, std::string_view separator,
           const Condition& condition);

// A maximal run of consecutive rows that meet the condition.
struct Interval {
    std::size_t firstRow = 0;
    std::size_t lastRow = 0;  // the last row of the run, inclusive
    double first = 0.0;       // the swept values of those rows
    double last = 0.0;
    friend bool operator==(const Interval&, const Interval&) = default;
};

// Every maximal run, in the order of the rows.
std::vector<Interval> WhereHolds(std::span<const SweepRow> rows, const Condition& condition);

enum class Extreme { Largest, Smallest };

struct Best {
    std::size_t row = 0;
    double value = 0.0;  // the swept value of that row
    std::string text;    // the figure there
    friend bool operator==(const Best&, const Best&) = default;
};

// «Найти»: the row, among those that meet the condition and show the
// figure as a number, where the figure is largest or smallest, compared
// exactly; of rows with equal figures, the first. Nothing where no row
// qualifies.
std::optional<Best> FindBest(std::span<const SweepRow> rows, const Condition& within, Figure figure, Extreme extreme);

}  // namespace planner
