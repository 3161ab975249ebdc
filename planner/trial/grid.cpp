/*
 * Evaluates a plan over two swept boxes, one giving the rows and one the columns, and keeps a
 * compact record of each cell it reaches. PlanGrid checks both sweeps and the cell count; RunGrid
 * then splits the cells into contiguous chunks, one of them run on the calling thread. Keep writes
 * a cell's flags and figures into shared arrays at positions no other chunk uses, so no lock is
 * taken. Texts too long for a cell's fixed bytes collect per chunk and are joined after the
 * threads end, which keeps them sorted for FigureText's binary search. What a cell didn't keep is
 * evaluated again from its boxes.
 */
#include "planner/trial/grid.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace planner {

namespace {

// Fewer cells than this a thread of their own would not repay.
constexpr std::size_t kCellsPerThread = 500;
// A thread counts its cells done and looks for a cancel this often.
constexpr std::size_t kCellsBetweenLooks = 64;

// A swept value's text, as the sweep writes it into its box.
std::string_view ValueText(double value, std::array<char, 32>& buffer) {
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // at most 24 characters, so 32 are enough. The view points into the caller's buffer and holds
    // only until the next call with it.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

}  // namespace

GridPlanning PlanGrid(const GridRequest& request) {
    const SweepPlanning rows = PlanSweep(request.rows);
    if (rows.problem != SweepProblem::None) return {GridProblem::Rows, rows.problem, {}};
    const SweepPlanning columns = PlanSweep(request.columns);
    if (columns.problem != SweepProblem::None) return {GridProblem::Columns, columns.problem, {}};
    // Two sweeps of one box would have the column's value overwrite the row's in every cell.
    if (request.rows.box == request.columns.box) return {GridProblem::SameBox, SweepProblem::None, {}};
    const GridPlan plan{rows.plan, columns.plan};
    if (plan.Cells() > kMaxGridCells) return {GridProblem::TooManyCells, SweepProblem::None, {}};
    return {GridProblem::None, SweepProblem::None, plan};
}

GridFigure::GridFigure(const Evaluation& evaluation, Figure figure) {
    if (figure == Figure::RatingEstimate && evaluation.ratingFault) {
        shows_ = Shows::RatingFault;
        return;
    }
    // FaultFigure names a single figure, so a faulted report marks one figure of the cell, and the
    // others it didn't reach stay blank.
    if (figure != Figure::RatingEstimate && evaluation.FaultFigure() == figure) {
        shows_ = Shows::ReportFault;
        return;
    }
    if (!evaluation.Reached(figure)) return;
    shows_ = Shows::Text;
    const std::string& text = evaluation.Text(figure);
    fits_ = text.size() <= kCapacity;
    if (!fits_) return;
    text.copy(bytes_.data(), text.size());
    size_ = static_cast<std::uint8_t>(text.size());
}

Grid::Grid(const GridPlan& plan, const BoxTexts& base, std::string_view separator, std::span<const Figure> figures)
    : plan_(plan),
      base_(base),
      separator_(separator),
      figures_(figures.begin(), figures.end()),
      cells_(plan.Cells()),
      shown_(plan.Cells() * figures.size()) {}

// Position i * figures + k is the key of a text in both arrays: with 3 figures, figure 1 of cell 4
// is at 13. A chunk passes its own longTexts, and its keys rise because it takes cells and figures
// in order.
void Grid::Keep(std::size_t i, const Evaluation& evaluation,
                std::vector<std::pair<std::size_t, std::string>>& longTexts) {
    GridCell& cell = cells_[i];
    cell.computed = true;
    cell.reportFaulted = evaluation.fault.has_value();
    // The period numbers are held in a byte, so a period beyond 255 is kept as 255; zero still
    // means nothing happened.
    cell.overLimitOnTheWay = static_cast<std::uint8_t>(std::min<std::size_t>(evaluation.overLimitOnTheWay, 255));
    cell.endedAt = static_cast<std::uint8_t>(std::min<std::size_t>(evaluation.endedAt, 255));
    cell.ratingFaulted = evaluation.ratingFault.has_value();
    cell.overLimit = evaluation.loanLimitExceeded;
    cell.salesBeyondStock = evaluation.salesBeyondStock;
    if (evaluation.fault) cell.fault = evaluation.fault->kind;
    if (evaluation.ratingFault) cell.fault = evaluation.ratingFault->kind;
    for (std::size_t k = 0; k < figures_.size(); ++k) {
        GridFigure& shown = shown_[i * figures_.size() + k];
        shown = GridFigure(evaluation, figures_[k]);
        if (!shown.fits()) longTexts.emplace_back(i * figures_.size() + k, evaluation.Text(figures_[k]));
    }
}

std::string_view Grid::FigureText(std::size_t row, std::size_t column, std::size_t k) const {
    const GridFigure& shown = FigureOf(row, column, k);
    if (shown.fits()) return shown.text();
    const std::size_t at = Index(row, column) * figures_.size() + k;
    const auto found = std::lower_bound(longTexts_.begin(), longTexts_.end(), at,
                                        [](const auto& kept, std::size_t place) { return kept.first < place; });
    return found != longTexts_.end() && found->first == at ? std::string_view(found->second) : std::string_view();
}

std::optional<std::size_t> Grid::KeptIndex(Figure figure) const {
    const auto at = std::find(figures_.begin(), figures_.end(), figure);
    if (at == figures_.end()) return std::nullopt;
    return static_cast<std::size_t>(at - figures_.begin());
}

BoxTexts Grid::BoxesAt(std::size_t row, std::size_t column) const {
    BoxTexts boxes = base_;
    boxes[common::Slot(plan_.rows.box)] = SweepValueText(RowValue(row));
    boxes[common::Slot(plan_.columns.box)] = SweepValueText(ColumnValue(column));
    return boxes;
}

Evaluation Grid::EvaluationAt(std::size_t row, std::size_t column) const {
    return evaluate_ ? evaluate_(BoxesAt(row, column)) : EvaluateVariant(BoxesAt(row, column), separator_);
}

bool Grid::Holds(std::size_t row, std::size_t column, const Condition& condition) const {
    const GridCell& cell = Cell(row, column);
    if (!cell.computed) return false;
    const bool figured = condition.kind == ConditionKind::AtLeast || condition.kind == ConditionKind::AtMost;
    // A condition without a figure needs no lookup; the 0 merely stands for "nothing missing". A
    // figure the grid didn't keep yields no index, and the cell is then evaluated afresh, at the
    // cost of a whole report.
    const std::optional<std::size_t> k = figured ? KeptIndex(condition.figure) : std::optional<std::size_t>(0);
    if (!k) return planner::Holds(EvaluationAt(row, column), condition);
    std::optional<std::string_view> figure;
    if (figured && FigureOf(row, column, *k).shows() == GridFigure::Shows::Text) figure = FigureText(row, column, *k);
    return planner::Holds(cell.reportFaulted || cell.endedAt != 0, cell.overLimit, figure, separator_, condition);
}

Grid RunGrid(const GridPlan& plan, const BoxTexts& base, std::string_view separator, std::span<const Figure> figures,
             GridProgress* progress, unsigned threads) {
    return RunGrid(plan, base, separator, figures, progress, threads, Evaluate());
}

Grid RunGrid(const GridPlan& plan, const BoxTexts& base, std::string_view separator, std::span<const Figure> figures,
             GridProgress* progress, unsigned threads, const Evaluate& evaluate) {
    Grid grid(plan, base, separator, figures);
    // Kept with the grid so that EvaluationAt later computes a cell the same way as the run did.
    grid.evaluate_ = evaluate;
    const std::size_t cells = plan.Cells();
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // 1,700 cells with 8 threads make 3 chunks, starting at 0, 566 and 1,133; 400 cells make one.
    const std::size_t chunks = std::clamp<std::size_t>(cells / kCellsPerThread, 1, threads);
    std::vector<std::vector<std::pair<std::size_t, std::string>>> longTexts(chunks);
    std::atomic<bool> stopped{false};

    // Cells begin..end, row by row, the base's boxes read once; a new row
    // writes its value, each cell the column's.
    const auto runCells = [&](std::size_t chunk, std::size_t begin, std::size_t end) {
        Evaluator evaluator(base, separator);
        Evaluation evaluation;
        std::array<char, 32> buffer{};
        // No row has this number, so the first cell always sets its row's box, even when the chunk
        // begins in mid-row.
        std::size_t lastRow = cells;
        std::size_t uncounted = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t row = i / plan.columns.count, column = i % plan.columns.count;
            if (row != lastRow) {
                // Set copies the text, so the row and column values can share one buffer.
                evaluator.Set(plan.rows.box, ValueText(grid.RowValue(row), buffer));
                lastRow = row;
            }
            // A given evaluate gets complete boxes for each cell and is called from several
            // threads at once, so it must allow that.
            if (evaluate) {
                evaluation = evaluate(grid.BoxesAt(row, column));
            } else {
                evaluator.Set(plan.columns.box, ValueText(grid.ColumnValue(column), buffer));
                evaluator.Evaluate(evaluation);
            }
            grid.Keep(i, evaluation, longTexts[chunk]);
            if (++uncounted < kCellsBetweenLooks) continue;
            if (progress != nullptr) {
                progress->done.fetch_add(uncounted, std::memory_order_relaxed);
                if (progress->cancel.load(std::memory_order_relaxed)) {
                    // The other chunks notice the cancel at their own next look; this flag only
                    // marks the grid incomplete.
                    stopped = true;
                    return;
                }
            }
            uncounted = 0;
        }
        // Counts the remainder: a chunk of 150 cells adds 64, 64 and then 22.
        if (progress != nullptr) progress->done.fetch_add(uncounted, std::memory_order_relaxed);
    };

    const auto chunkStart = [&](std::size_t chunk) { return cells * chunk / chunks; };
    std::vector<std::thread> workers;
    workers.reserve(chunks - 1);
    for (std::size_t chunk = 1; chunk < chunks; ++chunk) {
        try {
            workers.emplace_back(runCells, chunk, chunkStart(chunk), chunkStart(chunk + 1));
        } catch (const std::system_error&) {
            runCells(chunk, chunkStart(chunk), chunkStart(chunk + 1));  // no thread to be had: this one runs them
        }
    }
    runCells(0, 0, chunkStart(1));
    // The joins must come before the merge, since the workers write to longTexts and the cells
    // until they end.
    for (std::thread& worker : workers) worker.join();

    // Each chunk's long texts are in the order of its cells, and the chunks
    // in the order of theirs.
    for (std::vector<std::pair<std::size_t, std::string>>& kept : longTexts) {
        std::move(kept.begin(), kept.end(), std::back_inserter(grid.longTexts_));
    }
    grid.complete_ = !stopped;
    return grid;
}

}  // namespace planner
