// The table of two boxes as text: its cells as the report wrote the
// figure, the table as tab-separated text (what «Копировать таблицу» puts
// on the clipboard, the very texts the table shows), and the sentences its
// tab says. QtCore only, as trial_text.h.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "planner/trial/grid.h"
#include "planner/trial/grid_best.h"

namespace planner {

// The cell of the figure kept k-th: its text as the report wrote it; in
// the cell of the line a fault stopped at, the fault's name, as a sweep's
// cell shows it; empty for a line not reached or a cell a cancel left.
QString GridCellText(const Grid& grid, std::size_t row, std::size_t column, std::size_t kept);
// The corner of the table, naming the boxes down and across:
// «Производство \ Цена».
QString GridCorner(Box rows, Box columns);
// The table as tab-separated text: a first line of the corner and the
// second box's values, then a line for each value of the first box, that
// value and the cells; the values as ValueText writes them.
QString GridText(const Grid& grid, std::size_t kept);
// What a cell says of itself to the mouse and to a screen reader:
// «Производство = 100, Цена = 20: «Чистая прибыль» 5000», and, where the
// condition fails, «; условие не выполняется».
QString GridCellTip(const Grid& grid, std::size_t row, std::size_t column, std::size_t kept, bool fails);

// Why a request makes no table, in words of advice.
QString GridProblemText(const GridPlanning& planning);
// What a table shown is of: the figure, each box and its values, where the
// other boxes came from and the condition whose cells are marked.
QString GridDescription(const GridPlan& plan, Figure shown, const Condition& condition, const QString& source,
                        std::string_view separator);
// What the window says of a table shown whose settings or boxes changed.
QString StaleGridText();
// What «Найти» found in the table: the figure's text and the two values it
// stands at; where it found nothing, why.
QString GridBestText(const std::optional<GridBest>& best, const Grid& grid, const Condition& within, bool holdsAnywhere,
                     Figure figure, Extreme extreme);
// The legend of the colours: «Цвет клетки: от LOW до HIGH», the lowest and
// the highest figure as the report wrote them; then what a grey cell
// means: with a condition, that it fails; several periods out, that the
// loans broke the ceiling or the projection stopped in an earlier period
// (empty when no cell can be grey). A screen reader hears the grey said
// in words (GridLegendGreySaid).
QString GridLegendLow(const QString& low);
QString GridLegendHigh(const QString& high);
QString GridLegendGrey(bool condition, bool periodsOut);
QString GridLegendGreySaid(const QString& grey);

}  // namespace planner
