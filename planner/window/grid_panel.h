// The tab «Таблица двух полей» of the variants window (GridPanel): the form
// of a table of two boxes (GridForm::kRows), the table of the figure in
// each cell, coloured on a scale its legend names, the cells where the
// condition fails greyed, «Найти» and a copy of the table. A table of up to
// 250,000 cells runs off the window's thread with a progress bar and
// «Отмена», so that the window answers while it runs; a newer request
// cancels and supersedes one still running, whose cells are never shown.
// The table shown says what it is of, and is marked out of date when the
// form or the boxes it came from change.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "planner/trial/grid.h"
#include "planner/trial/plan_trials.h"
#include "planner/window/grid_model.h"
#include "planner/window/newest_run.h"
#include "planner/window/trial_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

namespace planner {

struct GridForm;
class PlanDocument;

class GridPanel : public QWidget {
    Q_OBJECT

public:
    explicit GridPanel(PlanDocument& plan);
    ~GridPanel() override;

    // «Рассчитать таблицу»: a request the form does not make, or that
    // makes no table, is refused with a message and changes nothing.
    void Run();
    // «Отмена»: the table being computed stops and is not shown.
    void Cancel();
    // «Найти»: the cell where the figure shown is largest or smallest
    // within the condition.
    void Find();
    // «Копировать таблицу»: the table as it is shown, with its headers.
    void Copy();
    // The plan's trials changed: the variants to take boxes from, and the
    // settings a plan opened keeps.
    void TrialsChanged();

    bool busy() const { return progress_ != nullptr; }
    bool stale() const { return stale_; }
    GridModel* model() const { return model_; }
    QTableView* table() const { return table_; }

signals:
    // A table's cells are shown.
    void shown();
    // A table being computed was cancelled.
    void cancelled();

private:
    friend struct GridForm;  // the form's table, which names the members below

    // What the form holds, as typed and chosen.
    struct Form {
        SweepControls::Typed rows, columns;
        int variant = 0;
        ConditionControls::Typed condition;
        int shownFigure = 0;
        QString periods;
        friend bool operator==(const Form&, const Form&) = default;
    };
    struct Shown {
        Form form;
        GridSettings settings;
        BoxTexts base{};
        std::string separator;
    };
    // What the threads made: the table and its shading.
    struct Computed {
        std::shared_ptr<const Grid> grid;
        GridShading shading;
    };

    void BuildForm();
    Form CurrentForm() const;
    void SetForm(const GridSettings& settings);
    std::optional<GridSettings> Settings(QString& refusal) const;
    // The newest table asked for, its cells or its cancel.
    void Arrived(Shown arrived, Computed computed);
    void ShowLegend();
    void CheckStale();
    void Refuse(const QString& text);

    PlanDocument& plan_;
    SweepControls rows_;     // the rows' box and its values
    SweepControls columns_;  // the columns'
    QComboBox* variant_ = nullptr;
    ConditionControls condition_;
    QComboBox* shownFigure_ = nullptr;
    QLineEdit* periods_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* staleNotice_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* legend_ = nullptr;
    QComboBox* extreme_ = nullptr;
    QLabel* found_ = nullptr;
    QPushButton* copy_ = nullptr;
    GridModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QTimer* poll_ = nullptr;

    NewestRun running_;
    std::shared_ptr<GridProgress> progress_;  // of the table being computed, if any
    std::optional<Shown> shown_;
    std::optional<GridSettings> written_;  // what this panel last put into the trials
    bool stale_ = false;
};

}  // namespace planner
