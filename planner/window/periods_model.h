// Periods side by side as a table model: a column a period (the plan, and
// for a period with actual figures also the facts and the deviation), the
// rows of PeriodTableRows, every cell's text PeriodCell's, so that the view,
// its copy (PeriodsText) and `zolvent --history` say the same. A projected
// period's column is headed as projected. The chart draws the figures of a
// line through the same model (kChartRole), as the sweep's chart does.
#pragma once

#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <vector>

#include "planner/text/season_text.h"

namespace planner {

class PeriodsModel : public QAbstractTableModel {
public:
    // What the chart draws of a cell: in a figure's row the number of the
    // plan's or the fact's cell, nothing where it has none; in the
    // loan-limit row whether the period is over the ceiling.
    static constexpr int kChartRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // The periods shown, with the figures' decimal separator; the opening
    // difference among the rows or not.
    void SetPeriods(std::vector<PeriodShown> periods, const std::string& separator, OpeningRow opening);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<PeriodShown>& periods() const { return periods_; }
    const std::vector<PeriodColumn>& columns() const { return columns_; }
    const std::vector<TrialRow>& rows() const { return rows_; }
    // The row of a figure, or -1.
    int RowOf(Figure figure) const;
    int RowOf(TrialRow::Kind kind) const;
    // The column of a period's plan or facts, or -1.
    int ColumnOf(std::size_t period, PeriodColumn::Kind kind) const;
    // The table as tab-separated text (PeriodsText).
    QString Text() const;

private:
    QString Cell(const QModelIndex& index) const;

    std::vector<PeriodShown> periods_;
    std::vector<PeriodColumn> columns_;
    std::vector<TrialRow> rows_;
    std::string separator_;
    OpeningRow opening_ = OpeningRow::Shown;
};

}  // namespace planner
