/*
 * Keeps periods, columns and rows as three vectors that belong together and answers the view's
 * questions from them. SetPeriods replaces all three inside one model reset; after that a cell's
 * text is worked out on each request from its row and column, and none is stored. A column refers
 * to its period by position, so periods changed without their columns would leave cells reading
 * the wrong period or past the end. The chart's numbers are read back from the same cell texts.
 */
#include "planner/window/periods_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <cmath>
#include <utility>

#include "planner/text/captions.h"
#include "planner/text/trial_text.h"
#include "planner/window/report_rows.h"

namespace planner {

namespace {

const QColor kWarningColour(192, 0, 0);

bool IsHeading(const TrialRow& row) {
    return row.kind == TrialRow::Kind::BoxesHeading || row.kind == TrialRow::Kind::BlockHeading;
}

// The text itself is the flag: a period is over the limit where its loanLimit equals the warning
// letter for letter. Other wording on one side alone would lose both the red text and the chart's
// mark.
bool OverLimit(const PeriodShown& period) { return period.loanLimit == QString::fromUtf8(kLoanLimitWarningText); }

}  // namespace

void PeriodsModel::SetPeriods(std::vector<PeriodShown> periods, const std::string& separator, OpeningRow opening) {
    // New periods can change the number of rows as well as of columns, so the views must drop
    // their old indexes, which a reset makes them do.
    beginResetModel();
    periods_ = std::move(periods);
    separator_ = separator;
    opening_ = opening;
    columns_ = PeriodColumns(periods_);
    // With no periods the rows are left empty too, so no row captions stand beside a table without
    // columns.
    rows_ = periods_.empty() ? std::vector<TrialRow>{} : PeriodTableRows(periods_, opening_);
    endResetModel();
}

int PeriodsModel::rowCount(const QModelIndex& parent) const {
    // The cells of a table have no children, so a valid parent gets 0, as Qt expects of a table
    // model.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PeriodsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int PeriodsModel::RowOf(Figure figure) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // Rows of other kinds have a figure field as well, so the kind is checked before the
        // figure is compared.
        if (IsFigureRow(rows_[i]) && rows_[i].figure == figure) return static_cast<int>(i);
    }
    return -1;
}

int PeriodsModel::RowOf(TrialRow::Kind kind) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].kind == kind) return static_cast<int>(i);
    }
    return -1;
}

int PeriodsModel::ColumnOf(std::size_t period, PeriodColumn::Kind kind) const {
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].period == period && columns_[i].kind == kind) return static_cast<int>(i);
    }
    return -1;
}

QString PeriodsModel::Cell(const QModelIndex& index) const {
    return PeriodCell(rows_[static_cast<std::size_t>(index.row())], columns_[static_cast<std::size_t>(index.column())],
                      periods_, separator_);
}

QVariant PeriodsModel::data(const QModelIndex& index, int role) const {
    // Cell and the lookups below index the vectors unchecked and rely on this test.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    const PeriodColumn& column = columns_[static_cast<std::size_t>(index.column())];
    const PeriodShown& period = periods_[column.period];
    switch (role) {
        case Qt::DisplayRole: return Cell(index);
        case Qt::ToolTipRole: {
            const QString text = Cell(index);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case Qt::AccessibleTextRole: return CellName(PeriodHeader(column, periods_), RowCaption(row));
        case Qt::AccessibleDescriptionRole: return Cell(index);
        case kChartRole: {
            // This row answers true or false in each column, whatever its kind, and so comes
            // before the test for figure rows.
            if (row.kind == TrialRow::Kind::LoanLimit) return OverLimit(period);
            if (!IsFigureRow(row) || column.kind == PeriodColumn::Kind::Difference) return {};
            const std::string text = Cell(index).toStdString();
            // The number is read with the separator the model was given for its texts. An empty
            // cell, an unreadable one and a number that is not finite all end as an invalid
            // QVariant, which the chart's reader takes as a gap and not as zero.
            const std::optional<double> number = text.empty() ? std::nullopt : ReadActual(text, separator_);
            return number && std::isfinite(*number) ? QVariant(*number) : QVariant();
        }
        case Qt::ForegroundRole:
            if (row.kind == TrialRow::Kind::LoanLimit && OverLimit(period)) return QBrush(kWarningColour);
            return {};
        case Qt::FontRole:
            if (period.projected) {
                QFont italic;
                italic.setItalic(true);
                return italic;
            }
            return {};
        case Qt::TextAlignmentRole: return RowAlignment(row);
        default: return {};
    }
}

QVariant PeriodsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        const TrialRow& row = rows_[static_cast<std::size_t>(section)];
        return RowHeaderData(row, IsHeading(row), role);
    }
    if (section < 0 || section >= columnCount()) return {};
    const PeriodColumn& column = columns_[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        const QString header = PeriodHeader(column, periods_);
        // The tooltip gives the same words as the header, so they can be read in full where a
        // section is narrower than its text.
        return periods_[column.period].projected ? ProjectedHeader(header) : header;
    }
    return {};
}

QString PeriodsModel::Text() const { return PeriodsText(periods_, separator_, opening_); }

}  // namespace planner
