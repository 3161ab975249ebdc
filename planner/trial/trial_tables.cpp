/*
 * Lays out the rows of the comparison tables and the columns of a sweep as plain descriptions,
 * with no captions or values. Rows are built anew on each call because they depend on the
 * differing boxes. Sweep columns are fixed at compile time, and the list of sweep figures is
 * filtered from them, so the two keep one order.
 */
#include "planner/trial/trial_tables.h"

#include <algorithm>
#include <array>
#include <optional>

#include "planner/trial/evaluation.h"

namespace planner {

namespace {

// The 5 counts the columns beside the report figures: value, estimate, loan limit, headroom and
// note. Too small a size fails to compile; too large a one leaves a blank Figure column at the
// end.
constexpr auto kSweepColumns = [] {
    std::array<SweepColumn, kReportFigureCount + 5> columns{};
    std::size_t i = 0;
    columns[i++] = {SweepColumn::Kind::Value};
    for (const Figure figure : kReportFigures) columns[i++] = {SweepColumn::Kind::Figure, figure};
    columns[i++] = {SweepColumn::Kind::Figure, Figure::RatingEstimate};
    columns[i++] = {SweepColumn::Kind::LoanLimit};
    columns[i++] = {SweepColumn::Kind::Figure, Figure::LoanHeadroom};
    columns[i++] = {SweepColumn::Kind::Note};
    return columns;
}();

// The 2 stands for the estimate and the loan headroom, the Figure columns added to the report's
// own. It must change with kSweepColumns.
constexpr auto kSweepFigures = [] {
    std::array<Figure, kReportFigureCount + 2> figures{};
    std::size_t i = 0;
    for (const SweepColumn& column : kSweepColumns) {
        if (column.kind == SweepColumn::Kind::Figure) figures[i++] = column.figure;
    }
    return figures;
}();

}  // namespace

std::vector<TrialRow> ComparisonRows(std::span<const Box> differing) {
    std::vector<TrialRow> rows;
    if (!differing.empty()) rows.push_back({TrialRow::Kind::BoxesHeading});
    for (const Box box : differing) rows.push_back({TrialRow::Kind::Box, box});
    // Empty at first, so the first report line differs from it and gets its block heading.
    std::optional<Block> block;
    for (const ReportLine& line : kReportLines) {
        if (block != line.block) {
            block = line.block;
            rows.push_back({TrialRow::Kind::BlockHeading, Box::Firms, line.block});
        }
        for (const Figure figure : line.figures) {
            if (figure != Figure::None) rows.push_back({TrialRow::Kind::Figure, Box::Firms, line.block, figure});
        }
    }
    rows.push_back({TrialRow::Kind::LoanLimit});
    rows.push_back({TrialRow::Kind::Figure, Box::Firms, Block::Balance, Figure::LoanHeadroom});
    rows.push_back({TrialRow::Kind::Rating, Box::Firms, Block::ProfitAndLoss, Figure::RatingEstimate});
    return rows;
}

std::vector<TrialRow> PeriodRows(std::span<const Box> differing) {
    std::vector<TrialRow> rows = ComparisonRows(differing);
    // ComparisonRows adds one loan-limit row whatever boxes differ, so the search finds its place.
    const auto loanLimit = std::find_if(rows.begin(), rows.end(),
                                        [](const TrialRow& row) { return row.kind == TrialRow::Kind::LoanLimit; });
    rows.insert(loanLimit, TrialRow{TrialRow::Kind::OpeningDifference});
    return rows;
}

bool IsFigureRow(const TrialRow& row) {
    return row.kind == TrialRow::Kind::Figure || row.kind == TrialRow::Kind::Rating;
}

std::span<const SweepColumn> SweepColumns() { return kSweepColumns; }

std::span<const Figure> SweepFigures() { return kSweepFigures; }

}  // namespace planner
