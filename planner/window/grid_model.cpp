/*
 * Turns a computed table of two boxes into what a Qt view shows: texts, colours, tips and headers.
 * ShadeGrid goes over the cells once to find the failing ones and the lowest and highest number,
 * then again to place each number between those two; it touches no widget. SetGrid takes the table
 * and its shading together, and data() reads both for a cell, the shading by the flat index row *
 * columns + column. The shading must therefore come from the same grid and the same kept figure,
 * or colours and texts would disagree.
 */
#include "planner/window/grid_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric/calc_value.h"
#include "numeric/number_text.h"
#include "planner/text/grid_text.h"
#include "planner/text/trial_text.h"

namespace planner {

namespace {

// The figure's number, or nothing where the cell shows no number.
std::optional<double> NumberAt(const Grid& grid, std::size_t row, std::size_t column, std::size_t kept) {
    if (!grid.Cell(row, column).computed) return std::nullopt;
    if (grid.FigureOf(row, column, kept).shows() != GridFigure::Shows::Text) return std::nullopt;
    // The number is read back from the text the cell shows, with the grid's own separator, so a
    // colour follows the figure as written. Text that does not parse, or gives no finite value,
    // counts as no number.
    try {
        const double value = numeric::ParseCaption(grid.FigureText(row, column, kept), grid.separator());
        if (std::isfinite(value)) return value;
    } catch (const numeric::CalcError&) {
    }
    return std::nullopt;
}

}  // namespace

GridShading ShadeGrid(const Grid& grid, std::size_t kept, const Condition& condition) {
    GridShading shading;
    const std::size_t cells = grid.rows() * grid.columns();
    // NaN marks a cell without a number, so that a real zero still takes part in the scale.
    std::vector<double> numbers(cells, std::numeric_limits<double>::quiet_NaN());
    shading.fails.assign(cells, false);
    std::optional<std::size_t> low, high;
    for (std::size_t row = 0; row < grid.rows(); ++row) {
        for (std::size_t column = 0; column < grid.columns(); ++column) {
            const std::size_t i = row * grid.columns() + column;
            // A cell not yet computed is not marked as failing, and without a condition none is.
            shading.fails[i] = condition.kind != ConditionKind::None && grid.Cell(row, column).computed &&
                               !grid.Holds(row, column, condition);
            const std::optional<double> number = NumberAt(grid, row, column, kept);
            if (!number) continue;
            numbers[i] = *number;
            // Indices are kept rather than values, because the legend needs the texts of these two
            // cells. Of equal numbers the first in row order stays, as the comparisons are strict.
            if (!low || *number < numbers[*low]) low = i;
            if (!high || *number > numbers[*high]) high = i;
        }
    }
    shading.place.assign(cells, std::numeric_limits<float>::quiet_NaN());
    // With no number in the table there is no cell to read below: the places stay NaN and both
    // legend texts empty.
    if (!low) return shading;
    const double lowest = numbers[*low], span = numbers[*high] - lowest;
    for (std::size_t i = 0; i < cells; ++i) {
        if (std::isnan(numbers[i])) continue;
        // Of 100, 150 and 300 the middle one gets (150 - 100) / 200 = 0.25. Where all the numbers
        // are equal the span is 0 and the division would give NaN, so they take the middle of the
        // scale.
        shading.place[i] = span > 0 ? static_cast<float>((numbers[i] - lowest) / span) : 0.5F;
    }
    const std::size_t columns = grid.columns();
    // The flat index is split back into a cell: with 4 columns, 9 is row 2, column 1.
    shading.lowest = GridCellText(grid, *low / columns, *low % columns, kept);
    shading.highest = GridCellText(grid, *high / columns, *high % columns, kept);
    return shading;
}

QColor GridModel::ScaleColour(double place) {
    // Pale orange through near-white to pale blue: black text reads on
    // each, and the two ends differ for readers who tell red from green
    // apart poorly.
    const QColor low(246, 190, 140), middle(247, 247, 247), high(146, 197, 232);
    // A place of NaN would pass through the clamp, so a caller tests for it first, as data() does.
    const double t = std::clamp(place, 0.0, 1.0);
    const QColor& from = t < 0.5 ? low : middle;
    const QColor& to = t < 0.5 ? middle : high;
    // Each half of the scale is stretched to 0..1 for its own mix: 0.25 becomes 0.5, halfway from
    // orange to near-white, which rounds to (247, 219, 194).
    const double s = t < 0.5 ? t * 2 : (t - 0.5) * 2;
    const auto mix = [s](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * s)); };
    return {mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())};
}

QColor GridModel::FailsColour() { return {208, 208, 208}; }
QColor GridModel::FailsTextColour() { return {96, 96, 96}; }

void GridModel::SetGrid(std::shared_ptr<const Grid> grid, std::size_t kept, GridShading shading) {
    // The three members change between the two reset calls, so a view drops its old indices and
    // never pairs the new grid with the old shading.
    beginResetModel();
    grid_ = std::move(grid);
    kept_ = kept;
    shading_ = std::move(shading);
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and a cell of a flat table has no children.
    return parent.isValid() || !grid_ ? 0 : static_cast<int>(grid_->rows());
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !grid_ ? 0 : static_cast<int>(grid_->columns());
}

bool GridModel::Fails(int row, int column) const {
    if (!grid_) return false;
    // The row and column must lie inside the table; there is no check here.
    return shading_.fails[static_cast<std::size_t>(row) * grid_->columns() + static_cast<std::size_t>(column)];
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid()) return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    // A projection that broke the loan limit on the way, or ended short
    // of its period, is greyed as a failing cell: its figure is no answer.
    const GridCell& cell = grid_->Cell(row, column);
    const bool fails = Fails(index.row(), index.column()) || cell.overLimitOnTheWay != 0 || cell.endedAt != 0;
    switch (role) {
        case Qt::DisplayRole: return GridCellText(*grid_, row, column, kept_);
        case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole: {
            if (fails) return FailsColour();
            const float place = shading_.place[row * grid_->columns() + column];
            if (std::isnan(place)) return {};
            return ScaleColour(place);
        }
        case Qt::ForegroundRole: return fails ? QVariant(FailsTextColour()) : QVariant();
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            // The tip is told of the condition alone, not of the wider `fails` that greys the
            // cell.
            return GridCellTip(*grid_, row, column, kept_, Fails(index.row(), index.column()));
        default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ || role != Qt::DisplayRole || section < 0) return {};
    const auto at = static_cast<std::size_t>(section);
    const double value = orientation == Qt::Horizontal ? grid_->ColumnValue(at) : grid_->RowValue(at);
    return ValueText(value, grid_->separator());
}

QString GridModel::Text() const { return grid_ ? GridText(*grid_, kept_) : QString(); }

}  // namespace planner
