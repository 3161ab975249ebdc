/*
 * Both functions walk the table cell by cell and test `computed` first, so the condition is not
 * asked of a cell a cancel left, and Holds, which may evaluate a cell again, runs only where
 * needed.
 */
#include "planner/trial/grid_best.h"

#include "planner/trial/decimal.h"

namespace planner {

std::optional<GridBest> FindBestCell(const Grid& grid, std::size_t kept, const Condition& within, Extreme extreme) {
    std::optional<GridBest> best;
    std::optional<Decimal> bestNumber;
    for (std::size_t row = 0; row < grid.rows(); ++row) {
        for (std::size_t column = 0; column < grid.columns(); ++column) {
            if (!grid.Cell(row, column).computed || !grid.Holds(row, column, within)) continue;
            // `kept` must be below the number of kept figures: FigureOf does not check it, and a
            // larger one would land in another cell's figures.
            if (grid.FigureOf(row, column, kept).shows() != GridFigure::Shows::Text) continue;
            const std::string_view text = grid.FigureText(row, column, kept);
            std::optional<Decimal> number = ReadDecimal(text, grid.separator());
            if (!number) continue;
            // Strict, so a later equal figure does not replace the best: of 5, 7, 7 the first 7
            // stays for Largest.
            const bool better = !bestNumber || (extreme == Extreme::Largest ? Compare(*number, *bestNumber) > 0
                                                                            : Compare(*number, *bestNumber) < 0);
            if (!better) continue;
            best = GridBest{row, column, std::string(text)};
            bestNumber = std::move(number);
        }
    }
    return best;
}

bool HoldsAnywhere(const Grid& grid, const Condition& condition) {
    for (std::size_t row = 0; row < grid.rows(); ++row) {
        for (std::size_t column = 0; column < grid.columns(); ++column) {
            if (grid.Cell(row, column).computed && grid.Holds(row, column, condition)) return true;
        }
    }
    return false;
}

}  // namespace planner
