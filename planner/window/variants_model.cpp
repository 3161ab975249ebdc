#include "planner/window/variants_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "planner/text/captions.h"

namespace planner {

namespace {

// The loan-limit warning's cells: red, and in words.
const QColor kWarningColour(192, 0, 0);

}  // namespace

void VariantsModel::SetVariants(std::vector<Variant> variants, const std::string& separator) {
    beginResetModel();
    variants_ = std::move(variants);
    evaluations_.clear();
    evaluations_.reserve(variants_.size());
    for (const Variant& variant : variants_) evaluations_.push_back(EvaluateVariant(variant.boxes, separator));
    rows_ = variants_.empty() ? std::vector<TrialRow>{} : ComparisonRows(DifferingBoxes(variants_));
    endResetModel();
}

int VariantsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// The base alone, then each other variant with its differences.
int VariantsModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || variants_.empty()) return 0;
    return static_cast<int>(2 * variants_.size() - 1);
}

std::size_t VariantsModel::VariantOf(int column) const { return static_cast<std::size_t>((column + 1) / 2); }
bool VariantsModel::IsDifference(int column) const { return column > 0 && column % 2 == 0; }
int VariantsModel::ColumnOf(std::size_t variant) const { return variant == 0 ? 0 : static_cast<int>(2 * variant - 1); }

QString VariantsModel::Cell(const QModelIndex& index) const {
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    const std::size_t variant = VariantOf(index.column());
    if (IsDifference(index.column())) return DifferenceCell(row, evaluations_[variant], evaluations_[0]);
    return VariantCell(row, variants_[variant], evaluations_[variant]);
}

QVariant VariantsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    const std::size_t variant = VariantOf(index.column());
    const Evaluation& evaluation = evaluations_[variant];
    switch (role) {
        case Qt::DisplayRole: return Cell(index);
        case Qt::ToolTipRole: {
            // The whole text, however narrow the column; a fault's cell
            // gives the whole fault message.
            const QString text = Cell(index);
            const bool faultCell = !IsDifference(index.column()) && IsFigureRow(row) && !text.isEmpty() &&
                                   !evaluation.Reached(row.figure) && evaluation.Faulted();
            if (faultCell) return FaultCellTip(evaluation);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case Qt::AccessibleTextRole: {
            const QString name = QString::fromStdString(variants_[variant].name);
            return IsDifference(index.column()) ? DifferenceCellName(name, RowCaption(row))
                                                : CellName(name, RowCaption(row));
        }
        case Qt::AccessibleDescriptionRole: return Cell(index);
        case Qt::ForegroundRole:
            if (row.kind == TrialRow::Kind::LoanLimit && evaluation.loanLimitExceeded) return QBrush(kWarningColour);
            return {};
        case Qt::TextAlignmentRole:
            if (row.kind == TrialRow::Kind::Box || row.kind == TrialRow::Kind::LoanLimit)
                return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        default: return {};
    }
}

QVariant VariantsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (section < 0 || section >= rowCount()) return {};
        const TrialRow& row = rows_[static_cast<std::size_t>(section)];
        const bool heading = row.kind == TrialRow::Kind::BoxesHeading || row.kind == TrialRow::Kind::BlockHeading;
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return RowCaption(row);
        if (role == Qt::FontRole && heading) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    const std::size_t variant = VariantOf(section);
    const QString name = QString::fromStdString(variants_[variant].name);
    if (role == Qt::DisplayRole) {
        if (IsDifference(section)) return QString::fromUtf8(kDifferenceHeader);
        return variant == 0 ? QStringLiteral("%1 (%2)").arg(name, QString::fromUtf8(kBaseMark)) : name;
    }
    if (role == Qt::ToolTipRole) {
        if (IsDifference(section))
            return QStringLiteral("%1 минус %2").arg(name, QString::fromStdString(variants_[0].name));
        return name;
    }
    return {};
}

QString VariantsModel::Text() const { return VariantsText(variants_, evaluations_); }

}  // namespace planner
