// The comparison of variants as a table model: a column a variant, the base
// first, and beside every other variant a column of its differences from
// the base; the rows of ComparisonRows. Each variant is evaluated once when
// the variants are set, and every cell's text is made when the view asks
// for it.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "planner/text/trial_text.h"
#include "planner/trial/plan_trials.h"

namespace planner {

class VariantsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Evaluates the variants with the figures' decimal separator.
    void SetVariants(std::vector<Variant> variants, const std::string& separator);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The variant a column shows, its own or its differences.
    std::size_t VariantOf(int column) const;
    bool IsDifference(int column) const;
    // The column of a variant's own cells.
    int ColumnOf(std::size_t variant) const;
    const std::vector<TrialRow>& rows() const { return rows_; }
    const std::vector<Variant>& variants() const { return variants_; }
    const std::vector<Evaluation>& evaluations() const { return evaluations_; }
    // The table as tab-separated text (VariantsText).
    QString Text() const;

private:
    QString Cell(const QModelIndex& index) const;

    std::vector<Variant> variants_;
    std::vector<Evaluation> evaluations_;
    std::vector<TrialRow> rows_;
};

}  // namespace planner
