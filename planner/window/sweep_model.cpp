/*
 * Answers the table's and the chart's questions about a finished sweep from its rows, making a
 * cell's text, colour or number when it is asked for and storing none of them. SetSweep replaces
 * the rows and the shading flags inside one model reset, and data() relies on the two having the
 * same length. The chart's numbers can be had cell by cell through data() or row by row through
 * ChartPointOf; both read a figure through NumberOf, so they agree. RowAt goes the other way, from
 * a value on the axis to a row.
 */
#include "planner/window/sweep_model.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cmath>

#include "numeric/number_text.h"
#include "planner/text/trial_text.h"

namespace planner {

namespace {

const QColor kWarningColour(192, 0, 0);
const QColor kHoldsColour(214, 240, 214);

// A figure's number, or nothing where its text is none (a fault, a line
// not reached, a text beyond the double range).
std::optional<double> NumberOf(const Evaluation& evaluation, Figure figure) {
    if (!evaluation.Reached(figure)) return std::nullopt;
    try {
        // The evaluation carries its own separator, so reading the number back does not depend on
        // the separator in use by now.
        const double value = numeric::ParseCaption(evaluation.Text(figure), evaluation.separator);
        // An infinite value or a NaN falls through to the empty result, as a text that does not
        // parse does.
        if (std::isfinite(value)) return value;
    } catch (const numeric::CalcError&) {
    }
    return std::nullopt;
}

QVariant ChartValue(const SweepColumn& column, const SweepRow& row) {
    switch (column.kind) {
        case SweepColumn::Kind::Value: return row.value;
        case SweepColumn::Kind::Figure: {
            // An invalid variant is the gap. A figure of 0 is a valid one and stays a number.
            const std::optional<double> number = NumberOf(row.evaluation, column.figure);
            return number ? QVariant(*number) : QVariant();
        }
        case SweepColumn::Kind::LoanLimit: return row.evaluation.loanLimitExceeded;
        case SweepColumn::Kind::Note: return {};
    }
    return {};
}

// The column of that kind and figure (none but in a figure's column).
int ColumnOf(SweepColumn::Kind kind, Figure figure = Figure::None) {
    const std::span<const SweepColumn> columns = SweepColumns();
    const auto at = std::find_if(columns.begin(), columns.end(), [&](const SweepColumn& column) {
        return column.kind == kind && column.figure == figure;
    });
    // -1 makes an invalid index and an invalid section, for which data() and headerData() answer
    // with nothing.
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
}

}  // namespace

int SweepModel::ValueColumn() { return ColumnOf(SweepColumn::Kind::Value); }
int SweepModel::FigureColumn(Figure figure) { return ColumnOf(SweepColumn::Kind::Figure, figure); }
int SweepModel::LoanLimitColumn() { return ColumnOf(SweepColumn::Kind::LoanLimit); }

void SweepModel::SetSweep(std::shared_ptr<const Sweep> sweep, const std::vector<Interval>& holds) {
    beginResetModel();
    sweep_ = std::move(sweep);
    // One flag a row, none without a sweep: data() reads holds_ by row without testing its size.
    holds_.assign(sweep_ ? sweep_->rows.size() : 0, false);
    for (const Interval& interval : holds) {
        // Both ends belong to the interval: firstRow 2 and lastRow 4 shade rows 2, 3 and 4. The
        // second test stops an interval that runs past the rows.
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
    // This stands for the test of sweep_ too: without a sweep there are no rows, and the
    // references below are not taken.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const SweepColumn& column = SweepColumns()[static_cast<std::size_t>(index.column())];
    const SweepRow& row = sweep_->rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleDescriptionRole: return SweepCell(column, row);
        case Qt::ToolTipRole: {
            const QString text = SweepCell(column, row);
            // A figure not reached whose cell still has a text gets the fault's tip in place of
            // that text.
            if (column.kind == SweepColumn::Kind::Figure && !text.isEmpty() && !row.evaluation.Reached(column.figure))
                return FaultCellTip(row.evaluation);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case Qt::AccessibleTextRole:
            // The cell is named by its row's swept value, taken from column 0, and by its own
            // header; its text goes out as the description.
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
        case kChartRole: return ChartValue(column, row);
        case kCeilingRole:
            if (column.kind != SweepColumn::Kind::LoanLimit || !row.evaluation.loanCeiling) return {};
            return *row.evaluation.loanCeiling;
        case Qt::TextAlignmentRole:
            if (column.kind == SweepColumn::Kind::LoanLimit || column.kind == SweepColumn::Kind::Note)
                return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

std::optional<std::size_t> SweepModel::RowAt(double x) const {
    if (!sweep_ || sweep_->rows.empty() || !std::isfinite(x)) return std::nullopt;
    const SweepPlan& plan = sweep_->plan;
    const std::size_t last = sweep_->rows.size() - 1;
    // With a single row or a zero step there is nothing to divide by.
    if (last == 0 || plan.step == 0.0) return 0;
    // From 0 by 25, an x of 60 is 2.4 steps and gives row 2 (50); 63 is 2.52 steps and gives row 3
    // (75).
    const double steps = std::round((x - plan.first) / plan.step);
    if (steps <= 0) return 0;
    // Compared as doubles before the cast, since casting a double beyond the range of size_t is
    // undefined.
    if (steps >= static_cast<double>(last)) return last;
    return static_cast<std::size_t>(steps);
}

SweepModel::ChartPoint SweepModel::ChartPointOf(const SweepRow& row, Figure figure) {
    return {row.value, NumberOf(row.evaluation, figure), row.evaluation.loanLimitExceeded, row.evaluation.loanCeiling};
}

QString SweepModel::PointText(std::size_t row, Figure figure) const {
    if (!sweep_ || row >= sweep_->rows.size()) return {};
    return SweepPointText(sweep_->rows[row], sweep_->plan.box, figure);
}

QString SweepModel::Text(std::span<const std::size_t> rows, std::span<const std::size_t> columns) const {
    if (!sweep_) return {};
    return SweepText(*sweep_, rows, columns);
}

QVariant SweepModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!sweep_) return {};
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section + 1;
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        // The words depend on the swept box, so they can change with the sweep; the reset in
        // SetSweep makes the views ask for them again.
        return SweepHeader(SweepColumns()[static_cast<std::size_t>(section)], sweep_->plan.box);
    }
    return {};
}

}  // namespace planner
