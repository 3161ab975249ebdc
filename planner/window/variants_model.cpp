/*
 * Feeds a table view that compares variants, evaluating each one lazily. SetVariants replaces the
 * whole state and must come before anything is read; EvaluationOf then fills one cached evaluation
 * per variant as cells and headers ask for it. Cells and headers map a column to its variant
 * through order_, whose inverse positions_ maps a variant back to its column. SortBy rewrites only
 * this pair, through Rank, while variants_, evaluations_ and best_ stay indexed by variant and so
 * remain valid across a sort.
 */
#include "planner/window/variants_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>
#include <numeric>

#include "common/text/shown_text.h"
#include "planner/text/captions.h"
#include "planner/trial/ranking.h"

namespace planner {

namespace {

QString BestTip(bool lowest) { return QString::fromUtf8(lowest ? kBestLowestTip : kBestHighestTip); }

// The loan-limit warning's cells: red, and in words.
const QColor kWarningColour(192, 0, 0);

// No character of a name's first kShownNameCharacters takes more UTF-8
// bytes than this, short of a letter under dozens of accents.
constexpr std::size_t kBytesLookedAt = 64 * VariantsModel::kShownNameCharacters;

}  // namespace

// Names of up to 3840 bytes (64 * 60) are decoded whole. For longer ones only that many bytes are
// decoded, so the cost does not grow with the name.
QString ShownVariantName(const std::string& name) {
    if (name.size() <= kBytesLookedAt)
        return common::CutText(QString::fromStdString(name), VariantsModel::kShownNameCharacters);
    // A UTF-8 sequence cut at the end decodes to a replacement character,
    // which the cut then leaves out.
    const QString start = QString::fromUtf8(name.data(), static_cast<qsizetype>(kBytesLookedAt));
    QString cut = common::CutText(start, VariantsModel::kShownNameCharacters);
    // An ellipsis at the end means the decoded start already exceeded the character limit.
    // Otherwise the whole start fitted although the name goes on, so the ellipsis is added by hand
    // below, after dropping what a split sequence left at the end.
    if (cut.endsWith(QChar(0x2026))) return cut;
    QString shown = start;
    while (shown.endsWith(QChar::ReplacementCharacter)) shown.chop(1);
    return shown + QChar(0x2026);
}

// Works in a fixed order: the sorted row is copied out of the old rows, the state is replaced, and
// only then is the old order restored by ranking anew. Without a sorted row nothing is evaluated
// here; with one, ranking evaluates every variant.
void VariantsModel::SetVariants(std::vector<Variant> variants, const std::string& separator) {
    // The variants stay sorted by the row they were sorted by, the same way,
    // where the new rows have it.
    const bool wasSorted = sortedRow_.has_value();
    // A copy, because rows_ is replaced below and the row's number may differ among the new rows.
    const TrialRow sortedBy = wasSorted ? rows_[static_cast<std::size_t>(*sortedRow_)] : TrialRow{};
    beginResetModel();
    variants_ = std::move(variants);
    separator_ = separator;
    evaluations_.assign(variants_.size(), std::nullopt);
    evaluated_ = 0;
    shownNames_.clear();
    shownNames_.reserve(variants_.size());
    for (const Variant& variant : variants_) shownNames_.push_back(ShownVariantName(variant.name));
    rows_ = variants_.empty() ? std::vector<TrialRow>{} : ComparisonRows(DifferingBoxes(variants_));
    order_.resize(variants_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // The identity order is its own inverse, so a plain copy keeps the two in step.
    positions_ = order_;
    sortedRow_.reset();
    best_.reset();
    // Found by equality rather than by index: the box rows depend on which boxes differ, so rows
    // may appear, vanish or shift.
    const auto sorted = wasSorted ? std::find(rows_.begin(), rows_.end(), sortedBy) : rows_.end();
    if (sorted != rows_.end()) {
        sortedRow_ = static_cast<int>(sorted - rows_.begin());
        // reversed_ is left as it was, which keeps the direction of the earlier sort.
        Rank(*sorted);
    } else {
        reversed_ = false;
    }
    endResetModel();
}

// The result is indexed by variant, not by column, and has one entry for each, empty where the
// cell does not read as a number. Evaluates every variant, even for a box's row.
std::vector<std::optional<Decimal>> VariantsModel::RowValues(const TrialRow& row) const {
    std::vector<std::optional<Decimal>> values;
    values.reserve(variants_.size());
    for (std::size_t variant = 0; variant < variants_.size(); ++variant) {
        const QString cell = VariantCell(row, variants_[variant], EvaluationOf(variant));
        // A box's text is read as the report's figures are, with "." for
        // its point as the report reads boxes.
        values.push_back(ReadDecimal(cell.toStdString(), row.kind == TrialRow::Kind::Box ? "." : separator_));
    }
    return values;
}

namespace {

// Which way the row is better: a figure's, the estimate's; none of a box's.
Better BetterOfRow(const TrialRow& row) {
    // Only for these two kinds is the row's figure consulted; other kinds never reach BetterOf.
    if (row.kind == TrialRow::Kind::Figure || row.kind == TrialRow::Kind::Rating) return BetterOf(row.figure);
    return Better::Neither;
}

}  // namespace

void VariantsModel::Rank(const TrialRow& row) {
    order_ = RankedOrder(RowValues(row), BetterOfRow(row), reversed_);
    // Builds the inverse of order_: an order of {0, 2, 3, 1} gives positions {0, 3, 1, 2}, so
    // variant 1 stands at place 3.
    for (std::size_t place = 0; place < order_.size(); ++place) positions_[order_[place]] = place;
}

bool VariantsModel::SortBy(int row) {
    if (row < 0 || row >= rowCount()) return false;
    const TrialRow& sorted = rows_[static_cast<std::size_t>(row)];
    if (sorted.kind != TrialRow::Kind::Figure && sorted.kind != TrialRow::Kind::Rating &&
        sorted.kind != TrialRow::Kind::Box && sorted.kind != TrialRow::Kind::OpeningDifference) {
        return false;
    }
    // Must run before sortedRow_ is overwritten, since it compares with the previous row. Choosing
    // one row three times gives false, true, false; another row starts at false again.
    reversed_ = sortedRow_ == row && !reversed_;
    sortedRow_ = row;
    // A reset makes the view drop its current cell and selection, so a caller that wants them kept
    // has to select again afterwards.
    beginResetModel();
    Rank(sorted);
    endResetModel();
    return true;
}

bool VariantsModel::IsBest(int row, std::size_t variant) const {
    if (row < 0 || row >= rowCount() || BetterOfRow(rows_[static_cast<std::size_t>(row)]) == Better::Neither) {
        return false;
    }
    if (!best_) {
        // With more than 200 variants, painting a cell must not evaluate all the others. best_
        // stays unset here, so a later call tries again once the last evaluation is in.
        if (variants_.size() > kRankedAtOnce && EvaluatedCount() < variants_.size()) return false;
        std::vector<std::vector<std::size_t>> best;
        best.reserve(rows_.size());
        for (const TrialRow& each : rows_) {
            const Better better = BetterOfRow(each);
            // Rows without a better way get an empty list, which keeps best indexed by row.
            best.push_back(better == Better::Neither ? std::vector<std::size_t>{}
                                                     : BestPlaces(RowValues(each), better));
        }
        best_ = std::move(best);
    }
    const std::vector<std::size_t>& places = (*best_)[static_cast<std::size_t>(row)];
    return std::find(places.begin(), places.end(), variant) != places.end();
}

// Const to callers, though the first call for a variant fills the mutable cache. The reference
// holds until SetVariants replaces the evaluations; an index out of range throws.
const Evaluation& VariantsModel::EvaluationOf(std::size_t variant) const {
    std::optional<Evaluation>& evaluation = evaluations_.at(variant);
    if (!evaluation) {
        evaluation = EvaluateVariant(variants_[variant].boxes, separator_);
        // Counted only when an empty slot is filled, so the count equals the number of filled
        // slots.
        ++evaluated_;
    }
    return *evaluation;
}

std::size_t VariantsModel::EvaluatedCount() const { return evaluated_; }

int VariantsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// The base alone, then each other variant with its differences.
int VariantsModel::columnCount(const QModelIndex& parent) const {
    // The empty case has to be caught first, as 2 * 0 - 1 would wrap around in an unsigned type.
    if (parent.isValid() || variants_.empty()) return 0;
    return static_cast<int>(2 * variants_.size() - 1);
}

// Column 0 is place 0, columns 1 and 2 are place 1, columns 3 and 4 place 2. The column must lie
// within columnCount, as nothing is checked here.
std::size_t VariantsModel::VariantOf(int column) const { return order_[static_cast<std::size_t>((column + 1) / 2)]; }
bool VariantsModel::IsDifference(int column) const { return column > 0 && column % 2 == 0; }
// Gives the odd column of the pair: place 3 is column 5, and its differences follow in column 6.
int VariantsModel::ColumnOf(std::size_t variant) const {
    const std::size_t place = positions_[variant];
    return place == 0 ? 0 : static_cast<int>(2 * place - 1);
}

QString VariantsModel::Cell(const QModelIndex& index) const {
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    const std::size_t variant = VariantOf(index.column());
    // Differences are taken against variant 0, so the base is evaluated along with the column's
    // own variant.
    if (IsDifference(index.column())) return DifferenceCell(row, EvaluationOf(variant), EvaluationOf(0));
    return VariantCell(row, variants_[variant], EvaluationOf(variant));
}

QVariant VariantsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const TrialRow& row = rows_[static_cast<std::size_t>(index.row())];
    const std::size_t variant = VariantOf(index.column());
    switch (role) {
        case Qt::DisplayRole: return Cell(index);
        case Qt::ToolTipRole: {
            // The whole text, however narrow the column; a fault's cell
            // gives the whole fault message.
            const QString text = Cell(index);
            const Evaluation& evaluation = EvaluationOf(variant);
            // The fault message replaces the cell's text only where the evaluation stopped before
            // this figure; figures reached before the fault keep their own text as the tip.
            const bool faultCell = !IsDifference(index.column()) && IsFigureRow(row) && !text.isEmpty() &&
                                   !evaluation.Reached(row.figure) && evaluation.Faulted();
            if (faultCell) return FaultCellTip(evaluation);
            return text.isEmpty() ? QVariant() : QVariant(text);
        }
        case Qt::AccessibleTextRole: {
            const QString& name = shownNames_[variant];
            return IsDifference(index.column()) ? DifferenceCellName(name, RowCaption(row))
                                                : CellName(name, RowCaption(row));
        }
        case Qt::AccessibleDescriptionRole:
            if (!IsDifference(index.column()) && IsBest(index.row(), variant)) {
                return Cell(index) + QStringLiteral(", ") + QString::fromUtf8(kBestMark);
            }
            return Cell(index);
        case Qt::FontRole:
            if (!IsDifference(index.column()) && IsBest(index.row(), variant)) {
                // Only the weight is set, so the delegate takes family and size from the view's
                // font.
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            // The row's kind is tested first, so asking for the colour of other rows evaluates
            // nothing.
            if (row.kind == TrialRow::Kind::LoanLimit && EvaluationOf(variant).loanLimitExceeded)
                return QBrush(kWarningColour);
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
        if (role == Qt::DisplayRole) return RowCaption(row);
        if (role == Qt::ToolTipRole) {
            const Better better = BetterOfRow(row);
            if (better == Better::Neither) return RowCaption(row);
            return RowCaption(row) + QLatin1Char('\n') + BestTip(better == Better::Lower);
        }
        if (role == Qt::FontRole && heading) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    if (section < 0 || section >= columnCount()) return {};
    const std::size_t variant = VariantOf(section);
    const QString& name = shownNames_[variant];
    if (role == Qt::DisplayRole) {
        if (IsDifference(section)) return QString::fromUtf8(kDifferenceHeader);
        // The header carries a fault, so showing it evaluates the variant; a difference column's
        // header does not.
        return VariantHeader(name, variant == 0, EvaluationOf(variant));
    }
    if (role == Qt::ToolTipRole) {
        // Both names go into one arg call, so a "%1" or "%2" inside a name is not taken for a
        // placeholder.
        if (IsDifference(section)) return QString::fromUtf8(kDifferenceTip).arg(name, shownNames_[0]);
        return VariantHeaderTip(QString::fromStdString(variants_[variant].name), EvaluationOf(variant));
    }
    return {};
}

QString VariantsModel::Text() const {
    std::vector<Variant> variants;
    std::vector<Evaluation> evaluations;
    variants.reserve(variants_.size());
    evaluations.reserve(variants_.size());
    // Follows order_, so the text has the variants as sorted on screen. Evaluating them all also
    // lets IsBest mark a comparison of more than 200.
    for (const std::size_t variant : order_) {
        variants.push_back(variants_[variant]);
        evaluations.push_back(EvaluationOf(variant));
    }
    return VariantsText(variants, evaluations);
}

}  // namespace planner
