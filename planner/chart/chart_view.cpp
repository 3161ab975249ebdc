// The chart drawn with Qt Charts. A gap is a break between line series, as
// a line series does not reliably skip a missing point; the rows over the
// ceiling are drawn again as red lines with their points (a scatter series
// would make a graphics item of each point); a long line is thinned to
// about as many points as the chart has pixels across.
#include "planner/chart/chart_view.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace planner {

namespace {

const QColor kLineColour(0, 90, 170);
const QColor kOverLimitColour(200, 0, 0);
const QColor kMarkColour(110, 110, 110);
// The further lines, in turn.
const QColor kLineColours[] = {QColor(230, 130, 0), QColor(0, 140, 60), QColor(130, 60, 170)};

// A long line is drawn through its ends and the lowest and highest point of
// each of this many runs of rows: more points than the chart has pixels
// across cost time to stroke and change no pixel of the line.
constexpr std::size_t kDrawnRuns = 1500;
// The rows over the ceiling have their points marked up to this many rows.
constexpr std::size_t kDottedRows = 200;

QList<QPointF> Thinned(const QList<QPointF>& piece, std::size_t runs) {
    const auto size = static_cast<std::size_t>(piece.size());
    if (size <= 2 * runs) return piece;
    QList<QPointF> thinned;
    thinned.reserve(static_cast<qsizetype>(runs) * 2 + 2);
    for (std::size_t run = 0; run < runs; ++run) {
        const auto begin = static_cast<qsizetype>(size * run / runs);
        const auto end = static_cast<qsizetype>(size * (run + 1) / runs);
        qsizetype low = begin, high = begin;
        for (qsizetype i = begin; i < end; ++i) {
            if (piece[i].y() < piece[low].y()) low = i;
            if (piece[i].y() > piece[high].y()) high = i;
        }
        thinned.append(piece[std::min(low, high)]);
        if (low != high) thinned.append(piece[std::max(low, high)]);
    }
    // The line begins and ends where the piece does.
    if (thinned.front() != piece.front()) thinned.prepend(piece.front());
    if (thinned.back() != piece.back()) thinned.append(piece.back());
    return thinned;
}

// The runs of consecutive rows with a point, a new run wherever `breaks`
// says so too.
template <class Breaks>
std::vector<QList<QPointF>> Runs(const std::vector<double>& x, const std::vector<std::optional<double>>& y,
                                 Breaks breaks) {
    std::vector<QList<QPointF>> runs(1);
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (!y[i] || breaks(i)) {
            if (!runs.back().isEmpty()) runs.emplace_back();
            continue;
        }
        runs.back().append(QPointF(x[i], *y[i]));
    }
    if (runs.back().isEmpty()) runs.pop_back();
    return runs;
}

constexpr auto kNoBreak = [](std::size_t) { return false; };

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

// Dots drawn by the line series itself, in one pass with its line.
void ShowPoints(QLineSeries* line, qreal size) {
    line->setPointsVisible(true);
    line->setMarkerSize(size);
}

class LineChartView : public QChartView, public ChartView {
public:
    explicit LineChartView(QWidget* parent) : QChartView(parent) {
        setObjectName(QStringLiteral("SweepChart"));
        setMouseTracking(true);
        setMinimumHeight(260);
        chart()->legend()->setAlignment(Qt::AlignBottom);
        x_ = new QValueAxis;
        y_ = new QValueAxis;
        // Figures as the report writes them: no fixed count of decimals.
        x_->setLabelFormat(QStringLiteral("%.10g"));
        y_->setLabelFormat(QStringLiteral("%.10g"));
        chart()->addAxis(x_, Qt::AlignBottom);
        chart()->addAxis(y_, Qt::AlignLeft);
        Reset();
    }

    QWidget* widget() override { return this; }

    void Clear() override { Reset(); }

    void Show(const ChartData& shown) override {
        Reset();
        if (shown.x.empty()) return;
        rows_ = shown.x.size();
        double low = 0, high = 0;
        bool any = false;
        const auto widen = [&](const std::vector<std::optional<double>>& values) {
            for (const std::optional<double>& y : values) {
                if (!y) continue;
                low = any ? std::min(low, *y) : *y;
                high = any ? std::max(high, *y) : *y;
                any = true;
            }
        };
        widen(shown.y);
        for (const ChartLine& line : shown.lines) widen(line.y);

        // The axes take their ranges before any line is drawn against them:
        // each line is then laid out once, as it is added, not again for
        // every range set after it.
        const auto [lowest, highest] = std::minmax_element(shown.x.begin(), shown.x.end());
        const double first = *lowest, last = *highest;
        const double span = last > first ? last - first : 1;
        x_->setRange(last > first ? first : first - 0.5, last > first ? last : last + 0.5);
        const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
        if (any) y_->setRange(low - margin, high + margin);
        y_->applyNiceNumbers();
        x_->setTitleText(shown.xTitle);
        y_->setTitleText(shown.yTitle);

        for (const QList<QPointF>& piece : Runs(shown.x, shown.y, kNoBreak)) {
            pieces_.push_back(AddLine(piece, QPen(kLineColour, 1.5), shown.lineName, pieces_.empty()));
        }
        for (std::size_t l = 0; l < shown.lines.size(); ++l) {
            const ChartLine& line = shown.lines[l];
            const QPen pen(kLineColours[l % std::size(kLineColours)], 1.5, line.dashed ? Qt::DashLine : Qt::SolidLine);
            std::vector<QLineSeries*>& pieces = linePieces_.emplace_back();
            for (const QList<QPointF>& piece : Runs(shown.x, line.y, kNoBreak)) {
                pieces.push_back(AddLine(piece, pen, line.name, pieces.empty()));
            }
        }
        // The rows over the ceiling drawn again, thicker and in red.
        for (const QList<QPointF>& piece : Runs(shown.x, shown.y, [&shown](std::size_t i) {
                 return i < shown.overLimit.size() && !shown.overLimit[i];
             })) {
            QLineSeries* series = AddLine(piece, QPen(kOverLimitColour, 3), shown.overLimitName, overLimit_.empty());
            // Dots a few rows apart tell the rows; a dense sweep's would merge.
            if (rows_ <= kDottedRows) ShowPoints(series, 6);
            overLimit_.push_back(series);
        }

        if (shown.mark && *shown.mark >= first - span * 1e-9 && *shown.mark <= last + span * 1e-9) {
            mark_ = shown.mark;
            AddLine({QPointF(*mark_, y_->min()), QPointF(*mark_, y_->max())}, QPen(kMarkColour, 1, Qt::DashLine),
                    shown.markName, true);
        }

        marker_ = new QScatterSeries;
        marker_->setColor(Qt::black);
        marker_->setMarkerSize(9);
        chart()->addSeries(marker_);
        marker_->attachAxis(x_);
        marker_->attachAxis(y_);
        HideFromLegend(chart(), marker_);

        // The chart laid out for its axes and legend while the lines are
        // still empty, then each line given its points: so each is laid out
        // and stroked once, for the plot area it is drawn in.
        chart()->layout()->activate();
        for (auto& [line, points] : unfilled_) line->replace(points);
        unfilled_.clear();
    }

    std::vector<QList<QPointF>> Pieces() const override {
        std::vector<QList<QPointF>> pieces;
        pieces.reserve(pieces_.size());
        for (const QLineSeries* line : pieces_) pieces.push_back(line->points());
        return pieces;
    }

    QList<QPointF> OverLimit() const override {
        QList<QPointF> points;
        for (const QLineSeries* line : overLimit_) points += line->points();
        return points;
    }

    std::optional<double> Mark() const override { return mark_; }

    std::vector<QList<QPointF>> LinePieces(std::size_t line) const override {
        std::vector<QList<QPointF>> pieces;
        if (line >= linePieces_.size()) return pieces;
        for (const QLineSeries* series : linePieces_[line]) pieces.push_back(series->points());
        return pieces;
    }

    double ValueAt(const QPointF& position) const override { return chart()->mapToValue(position).x(); }
    QPointF PositionOf(const QPointF& value) const override { return chart()->mapToPosition(value); }

    void Highlight(const std::optional<QPointF>& value) override {
        if (marker_ == nullptr) return;
        marker_->replace(value ? QList<QPointF>{*value} : QList<QPointF>{});
    }

    void OnMouse(std::function<void(const std::optional<QPointF>&)> mouse) override { mouse_ = std::move(mouse); }

    bool SavePng(const QString& path) override { return grab().save(path, "PNG"); }

    bool SaveSvg(const QString& path) override {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size());
        svg.setViewBox(rect());
        svg.setTitle(y_->titleText());
        QPainter painter;
        if (!painter.begin(&svg)) return false;
        render(&painter);
        return painter.end();
    }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        if (mouse_ && chart()->plotArea().contains(event->position())) mouse_(event->position());
        QChartView::mouseMoveEvent(event);
    }

    void leaveEvent(QEvent* event) override {
        Highlight(std::nullopt);
        if (mouse_) mouse_(std::nullopt);
        QChartView::leaveEvent(event);
    }

private:
    // No series, no titles, the axes from 0 to 1.
    void Reset() {
        chart()->removeAllSeries();
        pieces_.clear();
        linePieces_.clear();
        overLimit_.clear();
        marker_ = nullptr;
        mark_.reset();
        rows_ = 0;
        x_->setTitleText(QString());
        y_->setTitleText(QString());
        x_->setRange(0, 1);
        y_->setRange(0, 1);
    }

    // A piece of the line, thinned by its share of the rows; a piece of
    // one point has no line to draw, and its point shows instead.
    // The line is added and attached to the axes empty; its points come
    // when every line is in place (Show).
    QLineSeries* AddLine(const QList<QPointF>& points, const QPen& pen, const QString& name, bool legend) {
        auto* line = new QLineSeries;
        line->setPen(pen);
        line->setName(name);
        if (points.size() == 1) ShowPoints(line, pen.widthF() + 4);
        chart()->addSeries(line);
        line->attachAxis(x_);
        line->attachAxis(y_);
        if (!legend) HideFromLegend(chart(), line);
        const auto share = static_cast<std::size_t>(points.size());
        unfilled_.emplace_back(
            line, rows_ > 0 ? Thinned(points, std::max<std::size_t>(1, kDrawnRuns * share / rows_)) : points);
        return line;
    }

    QValueAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    std::vector<QLineSeries*> pieces_;                               // of the line, in the order of the rows
    std::vector<std::vector<QLineSeries*>> linePieces_;              // of each further line
    std::vector<QLineSeries*> overLimit_;                            // the runs of rows over the ceiling, drawn again
    QScatterSeries* marker_ = nullptr;                               // the row under the mouse
    std::vector<std::pair<QLineSeries*, QList<QPointF>>> unfilled_;  // lines added, their points to come
    std::optional<double> mark_;
    std::size_t rows_ = 0;
    std::function<void(const std::optional<QPointF>&)> mouse_;
};

}  // namespace

}  // namespace planner

// The module's entry point, resolved by name.
extern "C" Q_DECL_EXPORT planner::ChartView* zolvent_chart_view(QWidget* parent) {
    return new planner::LineChartView(parent);
}
