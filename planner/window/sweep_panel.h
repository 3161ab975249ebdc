// The tab «Ряд значений» of the variants window (SweepPanel): the form of a
// sweep of one box, the table of its rows, the intervals where its
// condition holds, «Найти», and its chart. A sweep runs off the window's
// thread, so that the window answers while it runs; a newer request
// supersedes one still running, whose rows are then dropped. The sweep
// shown says what it is of, and is marked out of date when the form or the
// boxes it came from change.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "planner/trial/plan_trials.h"
#include "planner/window/newest_run.h"
#include "planner/window/trial_form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace planner {

class PlanDocument;
struct SweepForm;
class SweepChart;
class SweepModel;
class SweepRoom;

class SweepPanel : public QWidget {
    Q_OBJECT

public:
    explicit SweepPanel(PlanDocument& plan);

    // "Рассчитать ряд": a request the form does not make, or that makes
    // no sweep, is refused with a message and changes nothing.
    void Run();
    // «Найти»: the row where the charted figure is largest or smallest
    // within the condition.
    void Find();
    // «Уточнить»: each end of each interval where the condition holds
    // refined by bisection on the report itself to the precision typed, or
    // DefaultPrecision where none is; a precision that is no positive
    // number is refused with a message and changes nothing.
    void Refine();
    // «Подбор значения…»: the dialog of a goal seek over the sweep's box
    // and range, the other boxes from the sweep's source.
    void SeekValue();
    // "Сохранить график…": a dialog that proposes a name of the chart
    // (ChartFileName) in the folder last used, else in the pictures or the
    // documents folder, else at home; the chart as a picture for a
    // document, its title ChartTitleText, written as plans are written.
    void SaveChartWithDialog();
    // The title and the name a saved chart of the sweep shown gets.
    QString ChartTitleText() const;
    QString ProposedChartName() const;
    // The plan's trials changed: the variants to take boxes from, and
    // whether the sweep shown still belongs to them.
    void TrialsChanged();

    bool busy() const { return running_.newest() != shownGeneration_; }
    bool refining() const { return refining_ != 0; }
    bool stale() const { return stale_; }
    SweepModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    SweepChart* chart() const { return chart_; }
    QWidget* seekDialog() const;

signals:
    // A sweep's rows are shown in the table and the chart.
    void shown();
    // The intervals shown are refined.
    void refined();

private:
    friend struct SweepForm;  // the form's table, which names the members below

    // What the form holds, as typed and chosen.
    struct Form {
        SweepControls::Typed swept;
        int variant = 0;
        ConditionControls::Typed condition;
        QString periods;
        friend bool operator==(const Form&, const Form&) = default;
    };
    struct Shown {
        Form form;
        SweepSettings settings;
        BoxTexts base{};
        std::shared_ptr<const Sweep> sweep;
        std::vector<Interval> intervals;
        std::string separator;  // of the figures and of every number said of them
    };

    void BuildForm();
    Form CurrentForm() const;
    void SetForm(const SweepSettings& settings);
    // The settings the form makes, or the message that says why not.
    std::optional<SweepSettings> Settings(QString& refusal) const;
    // The newest sweep asked for, its rows come.
    void Arrived(Shown arrived);
    void ShowChart();
    void ChartedChanged();
    void CheckStale();
    void Refuse(const QString& text);
    // «Файл «…» уже есть. Заменить его?»; "Нет", the default, keeps it.

    PlanDocument& plan_;
    SweepControls swept_;  // the box swept and its values
    QComboBox* variant_ = nullptr;
    ConditionControls condition_;
    QLineEdit* precision_ = nullptr;
    QLineEdit* periods_ = nullptr;
    QComboBox* charted_ = nullptr;
    QComboBox* extreme_ = nullptr;
    QLabel* busyNotice_ = nullptr;
    QLabel* staleNotice_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* intervals_ = nullptr;
    QLabel* found_ = nullptr;
    QLabel* point_ = nullptr;
    QPushButton* saveChart_ = nullptr;
    SweepModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    SweepChart* chart_ = nullptr;

    NewestRun running_;
    // The rows of this panel's last sweep let go, for its next to write
    // over; each sweep shown holds it too, so it goes with the last of them.
    std::shared_ptr<SweepRoom> room_;
    std::uint64_t shownGeneration_ = 0;  // the run of the sweep shown
    std::optional<Shown> shown_;
    std::optional<SweepSettings> written_;  // what this panel last put into the trials
    std::uint64_t refining_ = 0;            // the generation of the sweep being refined, if any
    NewestRun refinements_;                 // the last one asked for is shown
    QPointer<QWidget> seek_;
    bool stale_ = false;
    QString lastFolder_;
};

}  // namespace planner
