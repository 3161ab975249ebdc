// A sweep as a table model: a row a value, the columns of SweepColumns.
// The rows are the engine's; every cell's text is made when the view asks
// for it, so that ten thousand rows cost nothing until they are seen. The
// rows where the sweep's condition holds are shaded.
#pragma once

#include <QAbstractTableModel>

#include <memory>
#include <vector>

#include "planner/trial/condition.h"
#include "planner/trial/sweep.h"

namespace planner {

class SweepModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The sweep shown, and the intervals of its condition.
    void SetSweep(std::shared_ptr<const Sweep> sweep, const std::vector<Interval>& holds);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const Sweep* sweep() const { return sweep_.get(); }

private:
    std::shared_ptr<const Sweep> sweep_;
    std::vector<bool> holds_;  // by row
};

}  // namespace planner
