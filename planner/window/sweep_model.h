// A sweep as a table model: a row a value, the columns of SweepColumns.
// The rows are the engine's; every cell's text is made when the view asks
// for it, so that ten thousand rows cost nothing until they are seen. The
// rows where the sweep's condition holds are shaded. The chart draws the
// same rows, with the numbers of the cells' chart role (kChartRole,
// ChartPointOf), which it takes from the rows the model holds.
#pragma once

#include <QAbstractTableModel>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "planner/trial/condition.h"
#include "planner/trial/sweep.h"

namespace planner {

class SweepModel : public QAbstractTableModel {
public:
    // What the chart draws of a cell: in the value's column the swept
    // value; in a figure's column the figure's number, or nothing where
    // the figure is no number (a fault, a line not reached, a text beyond
    // the double range), which the chart draws as a gap; in the loan-limit
    // column whether the row is over the ceiling. Nothing in the note's.
    static constexpr int kChartRole = Qt::UserRole + 1;
    // In the loan-limit column, the loan ceiling the row's report tested
    // its loans against, or nothing where it stopped before; nothing in
    // the other columns.
    static constexpr int kCeilingRole = Qt::UserRole + 2;
    // The columns the chart reads: the swept value's, a figure's of
    // SweepFigures and the loan-limit warning's.
    static int ValueColumn();
    static int FigureColumn(Figure figure);
    static int LoanLimitColumn();

    using QAbstractTableModel::QAbstractTableModel;

    // The sweep shown, and the intervals of its condition.
    void SetSweep(std::shared_ptr<const Sweep> sweep, const std::vector<Interval>& holds);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Sweep* sweep() const { return sweep_.get(); }

    // The row whose swept value is nearest to x: the steps from the first
    // value rounded, within the rows; none without rows or for an x that is
    // no number.
    std::optional<std::size_t> RowAt(double x) const;
    // What the chart says of a figure of a row under the mouse
    // (SweepPointText).
    QString PointText(std::size_t row, Figure figure) const;
    // The rows and columns given as tab-separated text with the columns'
    // headers (SweepText), as a copy of the table takes them.
    QString Text(std::span<const std::size_t> rows, std::span<const std::size_t> columns) const;

    // What the chart draws of a row (kChartRole's numbers): the swept
    // value, the figure's number or nothing, whether it is over the ceiling.
    struct ChartPoint {
        double x = 0.0;
        std::optional<double> y;
        bool overLimit = false;
        std::optional<double> ceiling;  // the row's loan ceiling, when computed
    };
    static ChartPoint ChartPointOf(const SweepRow& row, Figure figure);

private:
    std::shared_ptr<const Sweep> sweep_;
    std::vector<bool> holds_;  // by row
};

}  // namespace planner
