#include "planner/window/sweep_model.h"

#include <QBrush>
#include <QColor>

#include "planner/text/trial_text.h"

namespace planner {

namespace {

const QColor kWarningColour(192, 0, 0);
const QColor kHoldsColour(214, 240, 214);

}  // namespace

void SweepModel::SetSweep(std::shared_ptr<const Sweep> sweep, const std::vector<Interval>& holds) {
    beginResetModel();
    sweep_ = std::move(sweep);
    holds_.assign(sweep_ ? sweep_->rows.size() : 0, false);
    for (const Interval& interval : holds) {
        for (std::size_t i = interval.firstRow; i <= interval.lastRow && i < holds_.size(); ++i) holds_[i] = true;
    }
    endResetModel();
}

int SweepModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !sweep_ ? 0 : static_cast<int>(sweep_->rows.size());
}

int SweepModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !sweep_ ? 0 : static_cast<int>(SweepColumns().size());
}

QVariant SweepModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const SweepColumn& column = SweepColumns()[static_cast<std::size_t>(index.column())];
    const SweepRow& row = sweep_->rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleDescriptionRole: return SweepCell(column, row);
        case Qt::ToolTipRole: {
            const QString text = SweepCell(column, row);
            if (column.kind == SweepColumn::Kind::Figure && !text.isEmpty() && !row.evaluation.Reached(column.figure))
                return FaultCellTip(row.evaluation);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case Qt::AccessibleTextRole:
            return CellName(
                SweepHeader(SweepColumns()[0], sweep_->plan.box) + QLatin1Char(' ') + SweepCell(SweepColumns()[0], row),
                SweepHeader(column, sweep_->plan.box));
        case Qt::ForegroundRole:
            if (column.kind == SweepColumn::Kind::LoanLimit && row.evaluation.loanLimitExceeded)
                return QBrush(kWarningColour);
            return {};
        case Qt::BackgroundRole:
            if (holds_[static_cast<std::size_t>(index.row())]) return QBrush(kHoldsColour);
            return {};
        case Qt::TextAlignmentRole:
            if (column.kind == SweepColumn::Kind::LoanLimit || column.kind == SweepColumn::Kind::Note)
                return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant SweepModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!sweep_) return {};
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section + 1;
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        return SweepHeader(SweepColumns()[static_cast<std::size_t>(section)], sweep_->plan.box);
    }
    return {};
}

}  // namespace planner
