// How the tables whose rows are a report's lines show a row: its caption in
// the vertical header, also as its tool tip, a heading in bold; a box's
// text and the loan limit to the left as typed, figures to the right.
#pragma once

#include <QFont>
#include <QVariant>

#include "planner/text/trial_text.h"
#include "planner/trial/trial_tables.h"

namespace planner {

// What the header shows for row in role; heading: the row heads a block.
inline QVariant RowHeaderData(const TrialRow& row, bool heading, int role) {
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return RowCaption(row);
    if (role == Qt::FontRole && heading) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

// Where a cell of row stands in its column.
inline QVariant RowAlignment(const TrialRow& row) {
    if (row.kind == TrialRow::Kind::Box || row.kind == TrialRow::Kind::LoanLimit)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace planner
