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
    // The table as tab-separated text (VariantsText): every variant evaluated.
    QString Text() const;

    // A name is shown cut after so many characters.
    static constexpr qsizetype kShownNameCharacters = 60;

private:
    QString Cell(const QModelIndex& index) const;

    std::vector<Variant> variants_;
    std::vector<QString> shownNames_;  // cut
    std::string separator_;
    mutable std::vector<std::optional<Evaluation>> evaluations_;
    std::vector<TrialRow> rows_;
};

// A variant's name as a header, a list or a sentence shows it: at most
// VariantsModel::kShownNameCharacters characters, then "…"; however long
// the name, only its beginning is looked at.
QString ShownVariantName(const std::string& name);

}  // namespace planner
