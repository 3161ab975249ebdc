// The window «Фактические данные» (ActualFigures): the figures the game
// reported for a period beside those the plan projected for it. A chooser
// of the period (each closed one, oldest first, then the open one) and a
// table of the period's report lines with «План», «Факт» and «Отклонение»
// (fact less plan, exact, «—» where either has no number); the facts are
// typed into their column. A fact is kept as typed (spaces around it
// aside), with "." or the locale's separator; a text that is no number is
// refused at its cell, a notice says why, the cell opens again with the
// text for mending, and nothing changes. Once the facts of the last closed
// period differ from those the open period was carried from, the window
// offers to carry them again (CarryAgain), replacing only the boxes that
// still hold the earlier carried text, and says which it replaced.
//
// Modeless, as the variants window is: the player types the game's report
// while looking at the planner's, and every fact goes into the plan's
// document at once, so that nothing typed waits in the window; it follows
// the document wherever else the season changes (a plan opened, a period
// carried).
#pragma once

#include <QAbstractTableModel>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/text/season_text.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace planner {

class PlanDocument;

// One period's report lines, under their block headings, as a table model:
// the plan's figure, the fact as typed and the deviation, the cells of
// PeriodCell. The rows and columns never change, so that a fact typed or
// a box changed elsewhere changes cells only.
class ActualModel : public QAbstractTableModel {
public:
    enum Column { PlanColumn, FactColumn, DeviationColumn, kColumns };
    // Takes a fact typed into the figure's cell; false where it refuses it.
    using Edit = std::function<bool(Figure figure, const QString& typed)>;

    explicit ActualModel(Edit edit, QObject* parent = nullptr);

    // The period shown, with the figures' decimal separator; `other` says
    // whether it is another period than the one shown so far.
    void SetPeriod(PeriodShown period, const std::string& separator, bool other);
    // The text the editor of a cell opens with next instead of the fact,
    // for a text refused there; empty for none.
    void SetPending(const QModelIndex& index, const QString& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<TrialRow>& rows() const { return rows_; }
    // The row of a figure, or -1.
    int RowOf(Figure figure) const;

private:
    QString Cell(const QModelIndex& index) const;

    Edit edit_;
    std::vector<TrialRow> rows_;
    std::vector<PeriodShown> period_;  // the one shown, as PeriodCell takes it
    std::string separator_;
    QModelIndex pendingAt_;
    QString pending_;
};

class ActualFiguresWindow : public QWidget {
    Q_OBJECT

public:
    explicit ActualFiguresWindow(PlanDocument& plan);

    ActualModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    // The period shown: its place in the season, the open one after the
    // closed ones.
    std::size_t ChosenPeriod() const;
    void ChoosePeriod(std::size_t period);
    // «Перенести заново»: the facts of the last closed period carried again
    // into the open period's boxes that still hold the earlier carry.
    void CarryFactsAgain();

signals:
    // A text typed into the fact of a row of the period was refused: its
    // cell opens again with it once the editor that refused it has closed.
    void refused(int row, int period, const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool Edited(Figure figure, const QString& typed);
    void EditAgain(int row, int period, const QString& typed);
    // The season changed other than by a fact typed here.
    void SeasonReplaced();
    void FillChooser();
    // The chosen period's cells afresh; `other` where it is another period.
    void Refresh(bool other);
    void UpdateOffer();
    std::optional<Recarry> Pending() const;

    PlanDocument& plan_;
    QComboBox* period_ = nullptr;
    ActualModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* refusal_ = nullptr;
    QLabel* offer_ = nullptr;
    QPushButton* recarry_ = nullptr;
    QLabel* recarried_ = nullptr;
    // The facts of the last closed period that the open period's boxes were
    // carried from, as far as this run of the program knows.
    std::optional<FigureTexts> carriedFrom_;
    bool typing_ = false;  // a fact typed here is going into the document
};

}  // namespace planner
