// The chart of a sweep as the program sees it: plain data in, a widget out.
// Its drawing (Qt Charts, and Qt SVG to save it) lives in a module of its
// own, libzolvent_chart.so, which the program loads the first time a chart
// is shown, so that the planner starts without either library. This header
// is the whole of what the two share: Qt and standard types only, nothing
// of the program's code, so that the module links no part of it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace planner {

// A further line against the same values: another series of the figure
// (the game's actual figures beside the plan's) or a level to compare with
// (the loan ceiling), a point a row, gaps where it has none.
struct ChartLine {
    std::vector<std::optional<double>> y;
    QString name;  // as the legend names it
    bool dashed = false;
};

// A line against the swept value: a point a row.
struct ChartData {
    std::vector<double> x;                      // the swept values, in the order of the rows
    std::vector<std::optional<double>> y;       // the figure; nothing where it is no number: a gap
    std::vector<bool> overLimit;                // the row is over the loan ceiling
    std::optional<double> mark;                 // where to draw the 80 % mark, if anywhere
    QString xTitle, yTitle;                     // the axes' captions
    QString lineName, overLimitName, markName;  // as the legend names them
    std::vector<ChartLine> lines;               // drawn after the figure's line, each in a colour of its own
    bool wholeX = false;                        // the values are whole numbers (periods): ticks at whole ones only
};

// A picture of the chart for a document, drawn afresh at kPictureSize
// with a title above the chart: a PNG of the size times the pixel ratio
// in pixels, or an SVG of the size.
enum class ChartFormat { Png, Svg };
struct ChartPicture {
    ChartFormat format = ChartFormat::Png;
    QString title;  // its lines apart by "\n"; plain text
    qreal pixelRatio = 1;
};
inline constexpr int kPictureWidth = 1600;
inline constexpr int kPictureHeight = 900;

class ChartView {
public:
    ChartView() = default;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;
    virtual ~ChartView() = default;

    // The view, a child of the parent it was made for.
    virtual QWidget* widget() = 0;
    virtual void Show(const ChartData& data) = 0;
    virtual void Clear() = 0;

    // What is drawn: the pieces of the line between gaps; the points drawn
    // again over the loan ceiling; the mark. A line of more rows than the
    // chart has pixels across is drawn through its ends and the lowest and
    // highest point of each short run of rows, every point drawn a row's.
    virtual std::vector<QList<QPointF>> Pieces() const = 0;
    virtual QList<QPointF> OverLimit() const = 0;
    virtual std::optional<double> Mark() const = 0;
    // The pieces of a further line, in the order of ChartData::lines.
    virtual std::vector<QList<QPointF>> LinePieces(std::size_t line) const = 0;
    // The labels of an axis's marks, from its lowest value up.
    virtual QStringList AxisLabels(Qt::Orientation orientation) const = 0;
    // The kind of every item of the view's scene, shown or hidden, sorted:
    // what is drawn and what waits there to be removed.
    virtual QStringList SceneItems() const = 0;
    // Where the legend stands in the view, or an empty rectangle.
    virtual QRect LegendArea() const = 0;

    // The swept value at a point of the view, and the point of a value.
    virtual double ValueAt(const QPointF& position) const = 0;
    virtual QPointF PositionOf(const QPointF& value) const = 0;
    // Marks a point as the one under the mouse, or none.
    virtual void Highlight(const std::optional<QPointF>& value) = 0;
    // Called with the mouse's place over the plot, or nothing when it left.
    virtual void OnMouse(std::function<void(const std::optional<QPointF>& position)> mouse) = 0;

    // The chart of the data last shown as the bytes of a picture's file,
    // or empty where it could not be drawn. The program writes them to
    // the disk itself, as it writes every file it keeps.
    virtual QByteArray Picture(const ChartPicture& picture) const = 0;
};

// The module's one entry point: a new view, owned by its parent widget.
inline constexpr char kChartModule[] = "libzolvent_chart.so";
inline constexpr char kChartViewEntry[] = "zolvent_chart_view";
using MakeChartView = ChartView* (*)(QWidget* parent);

}  // namespace planner
