// The comparison of variants as a table model: a column a variant, the base
// first, and beside every other variant a column of its differences from
// the base; the rows of ComparisonRows. A variant is evaluated when its
// column is first shown or asked for, not when the variants are set, so
// that a plan of twenty thousand variants opens at once; every cell's text
// is made when the view asks for it.
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "planner/text/trial_text.h"
#include "planner/trial/decimal.h"
#include "planner/trial/plan_trials.h"

namespace planner {

class VariantsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The variants to compare, to be evaluated with the figures' decimal
    // separator when first asked for.
    void SetVariants(std::vector<Variant> variants, const std::string& separator);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // A variant's column names it (cut after kShownNameCharacters, the
    // tooltip giving it whole) and, where its report or estimate faults,
    // the fault, its tooltip the whole fault message.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The variant a column shows, its own or its differences.
    std::size_t VariantOf(int column) const;
    bool IsDifference(int column) const;
    // The column of a variant's own cells.
    int ColumnOf(std::size_t variant) const;
    const std::vector<TrialRow>& rows() const { return rows_; }
    const std::vector<Variant>& variants() const { return variants_; }
    // The variant's evaluation, computed on the first call.
    const Evaluation& EvaluationOf(std::size_t variant) const;
    // How many variants have been evaluated since they were set.
    std::size_t EvaluatedCount() const;
    // The table as tab-separated text (VariantsText), the variants in the
    // order shown: every variant evaluated.
    QString Text() const;

    // Sorts the variants other than the base by the row's values, the
    // better first (BetterOf; the higher where a row has no better way),
    // and the other way round when the row is already sorted by; the base
    // stays first. Every variant is evaluated. Nothing for a heading's row
    // or the loan-limit warning's; false then. Variants set later are
    // sorted by the same row the same way, where their rows have it.
    bool SortBy(int row);
    std::optional<int> sortedRow() const { return sortedRow_; }
    // The variants in the order of their columns, the base first.
    const std::vector<std::size_t>& order() const { return order_; }
    // Whether the variant's value is the best of the row's (a tie marks
    // every one of them): for a figure with a better way, once every
    // variant is evaluated, which a comparison of up to kRankedAtOnce
    // variants is as soon as a mark is asked for, and a larger one after a
    // sort or a copy.
    bool IsBest(int row, std::size_t variant) const;
    static constexpr std::size_t kRankedAtOnce = 200;

    // A name is shown cut after so many characters.
    static constexpr qsizetype kShownNameCharacters = 60;

private:
    QString Cell(const QModelIndex& index) const;
    // The row's value in each variant as a number, or none.
    std::vector<std::optional<Decimal>> RowValues(const TrialRow& row) const;
    // Orders the variants by the row, the base first (RankedOrder).
    void Rank(const TrialRow& row);

    std::vector<Variant> variants_;
    std::vector<QString> shownNames_;  // cut
    std::string separator_;
    mutable std::vector<std::optional<Evaluation>> evaluations_;
    mutable std::size_t evaluated_ = 0;  // of evaluations_, for the best marks asked of every cell
    std::vector<TrialRow> rows_;
    std::vector<std::size_t> order_;      // by column of a variant's own: the variant
    std::vector<std::size_t> positions_;  // by variant: its place in order_
    std::optional<int> sortedRow_;
    bool reversed_ = false;
    // By row, the variants whose value is best, once worked out.
    mutable std::optional<std::vector<std::vector<std::size_t>>> best_;
};

// A variant's name as a header, a list or a sentence shows it: at most
// VariantsModel::kShownNameCharacters characters, then "…"; however long
// the name, only its beginning is looked at.
QString ShownVariantName(const std::string& name);

}  // namespace planner
