// A table of two boxes: the same plan computed for every pair of a value
// of one box (the table's rows) and a value of another (its columns), the
// other boxes from a base, up to kMaxGridCells cells. Each cell is the
// variant evaluation of the base with both values written in, each as a
// sweep writes its value, so that the cells of a row are the rows of a
// sweep of the second box over the base with the first box's value in it.
// The first box varies slowest. The cells are computed on several threads,
// as a sweep's rows are, with a flag that cancels them and a count of the
// cells done that a window can poll.
//
// A table of 250,000 cells cannot keep 250,000 evaluations (some 1.6 kB
// each, about 400 MB), and a table shows a figure in each cell, not a
// report. So a cell keeps what a table of figures needs and no more: for
// each of the few figures asked for, what its cell shows, the figure's text
// as the report wrote it (in the cell itself, 32 bytes a figure, no
// allocation; a longer text, which only a separator of many bytes makes,
// kept apart) or that a fault stands there; and the state of its
// evaluation (the report's or the estimate's fault and its kind, the
// loan-limit warning, the note on the sales). A table of one figure holds
// 44 bytes a cell, 11 MB for 250,000; the texts need no formatting again,
// and the cells read back exactly as the report wrote them.
// Anything more of a cell, its whole report, a fault's message with its
// boxes, is made on demand by evaluating that one cell again
// (Grid::EvaluationAt), which gives the very evaluation the cell came from.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/trial/condition.h"
#include "planner/trial/evaluation.h"
#include "planner/trial/sweep.h"

namespace planner {

inline constexpr std::size_t kMaxGridCells = 250'000;

// The values of the table's two boxes, each asked for as a sweep's.
struct GridRequest {
    SweepRequest rows;     // the first box, varying slowest
    SweepRequest columns;  // the second box
    friend bool operator==(const GridRequest&, const GridRequest&) = default;
};

// Why a request makes no table: the same box twice, a box's values that
// make no sweep (the sweep's problem says why), or more than kMaxGridCells
// pairs.
enum class GridProblem { None, SameBox, Rows, Columns, TooManyCells };

struct GridPlan {
    SweepPlan rows;
    SweepPlan columns;
    std::size_t Cells() const { return rows.count * columns.count; }
};

struct GridPlanning {
    GridProblem problem = GridProblem::None;
    SweepProblem sweepProblem = SweepProblem::None;  // with Rows and Columns
    GridPlan plan;                                   // when there is no problem
};
GridPlanning PlanGrid(const GridRequest& request);

// What the cell of a figure shows, as FigureCell says it: the figure's
// text; or the name of the report's fault, in the cell of the figure it
// stopped at (Evaluation::FaultFigure); or, for the estimate, the name of
// its own fault; or nothing, for a figure the report did not reach.
class GridFigure {
public:
    enum class Shows : std::uint8_t { Nothing, Text, ReportFault, RatingFault };
    static constexpr std::size_t kCapacity = 29;

    GridFigure() = default;
    // What the figure's cell shows of the evaluation; a text of more than
    // kCapacity bytes is kept by the grid instead (Grid::FigureText).
    GridFigure(const Evaluation& evaluation, Figure figure);

    Shows shows() const { return shows_; }
    // The text, with Shows::Text, when it fits.
    std::string_view text() const { return {bytes_.data(), size_}; }
    bool fits() const { return fits_; }

private:
    std::array<char, kCapacity> bytes_{};
    std::uint8_t size_ = 0;
    bool fits_ = true;
    Shows shows_ = Shows::Nothing;
};
static_assert(sizeof(GridFigure) == 32, "a figure of a cell keeps to 32 bytes");

// The state of a cell's evaluation.
struct GridCell {
    bool computed = false;       // false for a cell a cancel left
    bool reportFaulted = false;  // the report stopped at a fault (Evaluation::fault)
    bool ratingFaulted = false;  // the estimate did (Evaluation::ratingFault)
    bool overLimit = false;      // Evaluation::loanLimitExceeded
    bool salesBeyondStock = false;
    numeric::FaultKind fault = numeric::FaultKind::Overflow;  // the kind of either fault
    // A cell of a period further out (PeriodsOut): the period on the way
    // whose loans first exceeded the ceiling, and the one the projection
    // ended at (where no condition holds); 0 for none. At most
    // kMaxProjectedPeriods, 50.
    std::uint8_t overLimitOnTheWay = 0;
    std::uint8_t endedAt = 0;
};

// A window's hold on a table being computed: it sets `cancel` to stop the
// threads, which leave the cells not yet done uncomputed, and reads `done`,
// the cells computed so far, for its progress bar.
struct GridProgress {
    std::atomic<bool> cancel{false};
    std::atomic<std::size_t> done{0};
};

class Grid {
public:
    const GridPlan& plan() const { return plan_; }
    std::size_t rows() const { return plan_.rows.count; }
    std::size_t columns() const { return plan_.columns.count; }
    std::span<const Figure> figures() const { return figures_; }
    const std::string& separator() const { return separator_; }
    // Whether every cell was computed: false after a cancel.
    bool complete() const { return complete_; }

    // The swept values of a row and of a column.
    double RowValue(std::size_t row) const { return SweepValue(plan_.rows, row); }
    double ColumnValue(std::size_t column) const { return SweepValue(plan_.columns, column); }

    const GridCell& Cell(std::size_t row, std::size_t column) const { return cells_[Index(row, column)]; }
    // What the cell of the figure kept k-th shows, and its text.
    const GridFigure& FigureOf(std::size_t row, std::size_t column, std::size_t k) const {
        return shown_[Index(row, column) * figures_.size() + k];
    }
    std::string_view FigureText(std::size_t row, std::size_t column, std::size_t k) const;
    // Where the figure stands among those kept, if it is.
    std::optional<std::size_t> KeptIndex(Figure figure) const;

    // The base with the row's and the column's values in their boxes, and
    // the evaluation the cell came from, made again from them.
    BoxTexts BoxesAt(std::size_t row, std::size_t column) const;
    Evaluation EvaluationAt(std::size_t row, std::size_t column) const;

    // Whether the cell meets the condition, as Holds says of its
    // evaluation: from what the cell keeps where the condition's figure is
    // among those kept, else from the evaluation made again.
    bool Holds(std::size_t row, std::size_t column, const Condition& condition) const;

private:
    friend Grid RunGrid(const GridPlan&, const BoxTexts&, std::string_view, std::span<const Figure>, GridProgress*,
                        unsigned, const Evaluate&);
    Grid(const GridPlan& plan, const BoxTexts& base, std::string_view separator, std::span<const Figure> figures);
    std::size_t Index(std::size_t row, std::size_t column) const { return row * plan_.columns.count + column; }
    // Cell i, from its evaluation; a text too long for its cell goes into
    // the list given.
    void Keep(std::size_t i, const Evaluation& evaluation, std::vector<std::pair<std::size_t, std::string>>& longTexts);

    GridPlan plan_;
    BoxTexts base_{};
    std::string separator_;
    std::vector<Figure> figures_;
    std::vector<GridCell> cells_;
    std::vector<GridFigure> shown_;  // figures_.size() a cell
    // The texts too long for their cells, by their place in shown_, in order.
    std::vector<std::pair<std::size_t, std::string>> longTexts_;
    bool complete_ = false;
    Evaluate evaluate_;  // how the cells were evaluated, where not as this period
};

// Every cell of the plan over the base's boxes, keeping the figures asked
// for (a report figure or the estimate each), their texts with the
// separator. The cells run on up to `threads` threads (0: as many as the
// processor runs at once), each a run of consecutive cells, and are the
// same whatever the number. It returns when every cell is done or, once
// progress->cancel is set, when the threads have stopped; progress->done
// counts the cells as they are done.
Grid RunGrid(const GridPlan& plan, const BoxTexts& base, std::string_view separator, std::span<const Figure> figures,
             GridProgress* progress = nullptr, unsigned threads = 0);
// The same, each cell's boxes evaluated by `evaluate` (a period further
// out: PeriodsOut), which the threads call at once; an empty one is the
// period itself. EvaluationAt evaluates a cell again the same way.
Grid RunGrid(const GridPlan& plan, const BoxTexts& base, std::string_view separator, std::span<const Figure> figures,
             GridProgress* progress, unsigned threads, const Evaluate& evaluate);

}  // namespace planner
