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
// so, where it looked and why; the table is unchanged.
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

#include "planner/chart/chart_view.h"
#include "planner/trial/evaluation.h"

class QWidget;

namespace planner {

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
    // given, is the swept value at 80 % of the capacity. A chart of the
    // loans draws the loan ceiling of each row beside them.
    void Show(Figure figure, std::optional<double> eightyPercent);
    void Clear();

    // What is drawn (ChartView): the pieces of the line, the points over
    // the loan ceiling, the 80 % mark, the pieces of the ceiling's line,
    // the labels of an axis's marks, the kinds of the scene's items and the
    // legend's place in the view.
    std::vector<QList<QPointF>> Pieces() const;
    QList<QPointF> OverLimit() const;
    std::optional<double> EightyPercent() const;
    std::vector<QList<QPointF>> CeilingPieces() const;
    QStringList AxisLabels(Qt::Orientation orientation) const;
    QStringList SceneItems() const;
    QRect LegendArea() const;
    Figure figure() const { return figure_; }

    // The row whose value is nearest to x, and what the chart says of it
    // (SweepModel::RowAt, SweepModel::PointText); none when nothing is drawn.
    std::optional<std::size_t> RowAt(double x) const;
    QString PointText(std::size_t row) const;
    // Names the row under a point of the view, as the mouse does, and the
    // point of the view where a value is drawn.
    void Point(const QPointF& position);
    QPointF PositionOf(const QPointF& value) const;

    // The chart of the rows drawn as a picture for a document (ChartView::
    // Picture), a title above it, written to path as common::ReplaceFile
    // writes: the file is replaced only by the whole picture, written,
    // synced and read back, and a failure leaves a file that was there as
    // it was. The failure's message, naming the file and the reason
    // («Не удалось сохранить график «…»: на диске нет места (при записи).
    // Файл на диске остался прежним.»), or empty.
    QString Save(const QString& path, ChartFormat format, const QString& title, qreal pixelRatio = 1) const;

signals:
    // The figures of the row under the mouse, or empty when it left.
    void pointed(const QString& text);

private:
    ChartView* view_ = nullptr;  // owned by its parent widget
    QWidget* widget_ = nullptr;
    const SweepModel& model_;
    bool drawn_ = false;  // the model's rows are drawn
    Figure figure_ = Figure::NetProfit;
    QString failure_;  // why there is no view, as the notice says it
};

// The value of production at 80 % of the capacity the boxes give, if they
// give a capacity above zero.
std::optional<double> EightyPercentProduction(const BoxTexts& boxes);

// A view of the chart module made in parent, or null with the reason the
// module could not be had; the periods' trend chart draws through it too.
ChartView* NewChartView(QWidget* parent, QString& failure);

// The one place the chart module is loaded from: lib/zolvent/chart beside
// the program's folder (../lib/zolvent/chart from bin in an installation,
// from the build folder's planner, fuzz, bench and dist in a build),
// the program's folder taken from the system with its links resolved.
// Never the working folder, nor a folder above: any user may make one of
// those where a build lies in a shared temporary folder.
QString ChartModulePath();

}  // namespace planner
