// The chart of a sweep (SweepChart): one figure of the report against the
// swept value, drawn with Qt Charts. A row whose figure is no number (a
// fault, a line not reached) leaves a gap: the line is drawn as separate
// pieces between such rows, since a line series does not reliably skip a
// missing point. The rows over the loan ceiling are drawn again, thicker,
// in red and with their points marked, named in the legend; a sweep of production marks 80 % of
// the capacity, where the unit cost is lowest. The mouse over the chart
// names the row nearest to it with its exact figures.
#pragma once

#include <QChartView>
#include <QList>
#include <QPointF>

#include <memory>
#include <optional>
#include <vector>

#include "planner/trial/sweep.h"

class QLineSeries;
class QPen;
class QScatterSeries;
class QValueAxis;

namespace planner {

class SweepChart : public QChartView {
    Q_OBJECT

public:
    explicit SweepChart(QWidget* parent = nullptr);

    // Draws the figure of every row; eightyPercent, where given, is the
    // swept value at 80 % of the capacity.
    void Show(std::shared_ptr<const Sweep> sweep, Figure figure, std::optional<double> eightyPercent);
    void Clear();

    // What is drawn: the pieces of the line, each a run of rows with a
    // number; the points over the loan ceiling; the 80 % mark. A sweep of
    // more rows than the chart has pixels across is drawn through the
    // lowest and highest point of each short run of rows, every point
    // drawn a row's.
    std::vector<QList<QPointF>> Pieces() const;
    QList<QPointF> OverLimit() const;
    std::optional<double> EightyPercent() const { return eighty_; }
    Figure figure() const { return figure_; }

    // The row whose value is nearest to x, and what the chart says of it.
    std::optional<std::size_t> RowAt(double x) const;
    QString PointText(std::size_t row) const;
    // Names the row under a point of the view, as the mouse does.
    void Point(const QPointF& position);

    // The chart as drawn, into a PNG or an SVG file; false where the file
    // could not be written.
    bool SavePng(const QString& path);
    bool SaveSvg(const QString& path);

signals:
    // The figures of the row under the mouse, or empty when it left.
    void pointed(const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QLineSeries* AddLine(const QList<QPointF>& points, const QPen& pen, const QString& name, bool legend);

    std::shared_ptr<const Sweep> sweep_;
    Figure figure_ = Figure::NetProfit;
    std::optional<double> eighty_;
    QValueAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    std::vector<QLineSeries*> pieces_;     // of the figure's line, in the order of the rows
    std::vector<QLineSeries*> overLimit_;  // the runs of rows over the ceiling, drawn again
    QScatterSeries* marker_ = nullptr;     // the row under the mouse
};

// The value of production at 80 % of the capacity the boxes give, if they
// give a capacity above zero.
std::optional<double> EightyPercentProduction(const BoxTexts& boxes);

}  // namespace planner
