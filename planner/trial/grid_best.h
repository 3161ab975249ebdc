// «Найти» over a table of two boxes: the cell, among those that meet the
// condition and show the figure as a number, where the figure is largest
// or smallest, compared exactly on the texts the report wrote, as FindBest
// compares a sweep's rows; of cells with equal figures, the first, the
// rows read top to bottom and each row left to right.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "planner/trial/condition.h"
#include "planner/trial/grid.h"

namespace planner {

struct GridBest {
    std::size_t row = 0;
    std::size_t column = 0;
    std::string text;  // the figure there
    friend bool operator==(const GridBest&, const GridBest&) = default;
};

// The figure kept k-th of the grid's figures; cells a cancel left
// uncomputed take no part.
std::optional<GridBest> FindBestCell(const Grid& grid, std::size_t kept, const Condition& within, Extreme extreme);

// Whether any computed cell meets the condition.
bool HoldsAnywhere(const Grid& grid, const Condition& condition);

}  // namespace planner
