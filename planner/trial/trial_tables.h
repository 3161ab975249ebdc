// The shape of the tables the trials show, without a word of them: the rows
// of the comparison of variants and the columns of a sweep. The window's
// models, their copies, the command line and the plan file's figure keys
// all walk these, so that a row or a column added here appears in each.
#pragma once

#include <span>
#include <vector>

#include "planner/sheet/names.h"
#include "planner/sheet/report_lines.h"

namespace planner {

// A row of the comparison, top to bottom: the boxes that differ between
// any two variants under their heading, then every report figure in the
// report's order with a heading before each block, the loan-limit warning
// in words, the loan headroom (Figure::LoanHeadroom) and the estimate.
struct TrialRow {
    enum class Kind { BoxesHeading, Box, BlockHeading, Figure, OpeningDifference, LoanLimit, Rating };
    Kind kind = Kind::Figure;
    Box box = Box::Firms;                // with Kind::Box
    Block block = Block::ProfitAndLoss;  // with Kind::BlockHeading
    Figure figure = Figure::None;        // with Kind::Figure, and RatingEstimate with Kind::Rating
    friend bool operator==(const TrialRow&, const TrialRow&) = default;
};

std::vector<TrialRow> ComparisonRows(std::span<const Box> differing);
// The rows of periods side by side: those of the comparison, with the
// period's opening difference before the loan-limit warning.
std::vector<TrialRow> PeriodRows(std::span<const Box> differing);

// Whether the row's cells are figures, whose differences the comparison
// shows.
bool IsFigureRow(const TrialRow& row);

// A column of a sweep, left to right: the swept value, every report figure,
// the estimate, the loan-limit warning, the loan headroom and a note on the
// row.
struct SweepColumn {
    enum class Kind { Value, Figure, LoanLimit, Note };
    Kind kind = Kind::Figure;
    Figure figure = Figure::None;  // with Kind::Figure, RatingEstimate included
};
std::span<const SweepColumn> SweepColumns();

// The figures a sweep shows, charts, compares and finds: the report's, the
// estimate and the loan headroom, in the order of the sweep's columns.
std::span<const Figure> SweepFigures();

}  // namespace planner
