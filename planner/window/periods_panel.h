// The tabs «Периоды» and «Прогноз» of the variants window (PeriodsPanel).
// «Периоды»: the plan's periods side by side, the closed ones first, then
// the open one computed afresh from the boxes; a period with actual
// figures has three columns (plan, fact, deviation). «Прогноз»: the open
// period and the next N − 1 with the same decisions, each carried from the
// one before (Project), what the projection says of them above the table;
// it is never kept in the plan. Both copy their table as tab-separated text
// and draw a trend of a chosen line across the periods (the plan as one
// series, the facts as another) through the chart module, saved as PNG or
// SVG. They follow the plan's document, and a tab not shown catches up
// when it is shown.
#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "planner/season/projection.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace planner {

class ChartView;
class PeriodsModel;
class PlanDocument;

class PeriodsPanel : public QWidget {
    Q_OBJECT

public:
    enum class Kind { History, Projection };
    // The projection's count of periods as the panel opens.
    static constexpr int kDefaultProjected = 4;

    PeriodsPanel(PlanDocument& plan, Kind kind);

    PeriodsModel* model() const { return model_; }
    QTableView* table() const { return table_; }
    // The chart's view, or null where the module could not be had; its
    // widget, or the notice that stands in its place.
    ChartView* chart() const { return chart_; }
    QWidget* chartWidget() const { return chartWidget_; }
    // The values along the chart's axis, a period each: the periods'
    // numbers where each is whole and greater than the one before, else
    // their places from 1.
    const std::vector<double>& chartX() const { return chartX_; }

    // The periods again as the document has them now.
    void Refresh();
    // «Копировать таблицу».
    void CopyTable();
    // The chosen line drawn across the periods shown.
    void ShowChart();
    // "Сохранить график…", and the chart into the file, with a message
    // where it could not be written.
    void SaveChartWithDialog();
    bool SaveChart(const QString& path, bool svg);
    // What a saved chart says of itself: the line and the plan.
    QString ChartTitleText() const;

signals:
    // The periods shown were made afresh.
    void refreshed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Build();

    PlanDocument& plan_;
    const Kind kind_;
    QSpinBox* count_ = nullptr;  // the projection's
    QLabel* countWord_ = nullptr;
    QLabel* notes_ = nullptr;
    QLabel* notice_ = nullptr;
    PeriodsModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QComboBox* charted_ = nullptr;
    QPushButton* saveChart_ = nullptr;
    ChartView* chart_ = nullptr;
    QWidget* chartWidget_ = nullptr;
    std::vector<double> chartX_;
    bool stale_ = true;  // the document changed while the panel was not shown
    QString lastFolder_;
};

}  // namespace planner
