// The dialog of «Файл» → «Следующий период» (CarryDialog): the carry of the
// open period as a table, a row a box of the carry's table (its caption,
// this period's text, the next period's, where it comes from), with what
// the report warns of above it. Modal to the whole program, so that nothing
// changes the boxes while it asks; «Перенести» accepts and «Отмена» or
// Escape rejects, and the main window carries on acceptance. Over the loan
// limit the warning above the table is the question, and «Отмена» is then
// the button Return presses.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

#include <cstddef>
#include <vector>

#include "planner/season/carry.h"

class QLabel;
class QPushButton;
class QTableView;

namespace planner {

// The carry as a table model: a row a box of kCarryRules, the texts as the
// boxes hold them (with "." for the point), the source as CarrySourceText
// words it.
class CarryModel : public QAbstractTableModel {
public:
    enum Column { BoxColumn, BeforeColumn, AfterColumn, SourceColumn, kColumns };

    explicit CarryModel(const Carry& carry, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Cell(int row, int column) const;

    std::vector<CarriedBox> rows_;
};

class CarryDialog : public QDialog {
public:
    // The carry made from the boxes, the period's place in the season.
    CarryDialog(QWidget* parent, const Carry& carry, const BoxTexts& boxes, std::size_t place);

    CarryModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    QLabel* warnings() const { return warnings_; }
    QPushButton* carryButton() const { return carry_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    CarryModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* warnings_ = nullptr;
    QPushButton* carry_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace planner
