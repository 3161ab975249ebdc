// The chart of a sweep (SweepChart): one figure of the report against the
// swept value. The drawing is the chart module's (planner/chart), loaded
// when the first chart is made; this side maps the rows the sweep's table
// model shows to the module's plain data: the swept value, the figure's
// number and the warning of each row, the numbers of the model's chart role
// (SweepModel::ChartPointOf), taken from the rows in one pass without a cell
// made for them, and the model's headers as the words of the axes. So the
// table and the chart show the same rows and the same numbers. It names
// the row under the mouse with its exact figures. Where the
// module cannot be loaded, a notice stands in the chart's place and says
// so; the table is unchanged.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

#include <cstddef>
#include <optional>
#include <vector>

#include "planner/trial/evaluation.h"

class QWidget;

namespace planner {

class ChartView;
class SweepModel;

class SweepChart : public QObject {
    Q_OBJECT

public:
    // The chart of the model's rows, or the notice that it is not to be
    // had, made in parent. A new sweep in the model clears the chart until
    // it is drawn again.
    SweepChart(QWidget* parent, const SweepModel& model);

    // The chart's widget (object name SweepChart), or the notice.
    QWidget* widget() const { return widget_; }
    bool available() const { return view_ != nullptr; }

    // Draws the figure of every row of the model; eightyPercent, where
    // given, is the swept value at 80 % of the capacity.
    void Show(Figure figure, std::optional<double> eightyPercent);
    void Clear();

    // What is drawn (ChartView): the pieces of the line, the points over
    // the loan ceiling, the 80 % mark.
    std::vector<QList<QPointF>> Pieces() const;
    QList<QPointF> OverLimit() const;
    std::optional<double> EightyPercent() const;
    Figure figure() const { return figure_; }

    // The row whose value is nearest to x, and what the chart says of it
    // (SweepModel::RowAt, SweepModel::PointText); none when nothing is drawn.
    std::optional<std::size_t> RowAt(double x) const;
    QString PointText(std::size_t row) const;
    // Names the row under a point of the view, as the mouse does, and the
    // point of the view where a value is drawn.
    void Point(const QPointF& position);
    QPointF PositionOf(const QPointF& value) const;

    // The chart as drawn, into a PNG or an SVG file; false where the file
    // could not be written or there is no chart.
    bool SavePng(const QString& path);
    bool SaveSvg(const QString& path);

signals:
    // The figures of the row under the mouse, or empty when it left.
    void pointed(const QString& text);

private:
    ChartView* view_ = nullptr;  // owned by its parent widget
    QWidget* widget_ = nullptr;
    const SweepModel& model_;
    bool drawn_ = false;  // the model's rows are drawn
    Figure figure_ = Figure::NetProfit;
};

// The value of production at 80 % of the capacity the boxes give, if they
// give a capacity above zero.
std::optional<double> EightyPercentProduction(const BoxTexts& boxes);

// Where the chart module is looked for: beside the program as installed
// (../lib/zolvent/chart), or in a build folder's lib/zolvent/chart for a
// program one folder further down.
QStringList ChartModulePaths();

}  // namespace planner
