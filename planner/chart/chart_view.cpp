// The chart drawn with Qt Charts. A gap is a break between line series, as
// a line series does not reliably skip a missing point; the rows over the
// ceiling are drawn again as red lines with their points (a scatter series
// would make a graphics item of each point); a long line is thinned to
// about as many points as the chart has pixels across. The axes mark round
// numbers, written as the user's locale writes numbers, its groups of
// digits included. A picture for a document is drawn into memory, PNG or
// SVG, never into a file: the program writes its bytes as it writes every
// file it keeps.
#include "planner/chart/chart_view.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>
#include <typeinfo>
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

// About this many marks along an axis.
constexpr double kXMarks = 8;
constexpr double kYMarks = 4;

// The round step between marks that puts about `marks` of them over the
// span: 1, 2 or 5 times a power of ten.
double RoundStep(double span, double marks) {
    const double raw = span / marks;
    if (!(raw > 0) || !std::isfinite(raw)) return 0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double share = raw / power;
    const double factor = share < 1.5 ? 1 : share < 3 ? 2 : share < 7 ? 5 : 10;
    return factor * power;
}

// A mark's number as the locale writes it, its decimals no more than the
// step has and no trailing zeros: "2 500", "0,5", "0", "-15 000 000".
QString MarkText(const QLocale& locale, double value, double step) {
    const double digits = std::max(0.0, -std::floor(std::log10(step)));
    if (std::abs(value) >= 1e15 || digits > 12) return locale.toString(value, 'g', 12);
    // The decimal of that many places nearest to the mark, then its
    // shortest text: 0.30000000000000004 is marked 0,3.
    std::array<char, 64> buffer{};
    const auto [end, written] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::fixed, static_cast<int>(digits));
    double rounded = value;
    if (written == std::errc()) std::from_chars(buffer.data(), end, rounded);
    return locale.toString(rounded + 0.0, 'f', QLocale::FloatingPointShortest);
}

// The marks of an axis at every multiple of the step within its range; at
// most kMostMarks, should the step be lost beside the values.
constexpr int kMostMarks = 100;

void MarkRoundNumbers(QCategoryAxis* axis, double step) {
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    const double low = axis->min(), high = axis->max();
    axis->setStartValue(low);
    if (!(step > 0)) return;
    const QLocale locale;
    const double tolerance = step * 1e-9;
    const double first = std::ceil((low - tolerance) / step);
    for (int i = 0; i < kMostMarks; ++i) {
        const double k = first + i;
        const double value = k == 0 ? 0.0 : k * step;
        if (!(value <= high + tolerance)) break;
        const QString label = MarkText(locale, value, step);
        // The axis keeps one category a label.
        if (!axis->categoriesLabels().contains(label)) axis->append(label, value);
    }
}

// What a chart draws of the data: the line's pieces, the further lines,
// the rows over the ceiling drawn again, the 80 % mark and the marker of
// the row under the mouse, on its two axes. The view draws into its own
// chart; a picture for a document draws the same into a chart of its own.
class Plot {
public:
    // On a chart of its own, with no series yet: its axes from 0 to 1.
    explicit Plot(QChart* chart) : chart_(chart) {
        chart_->legend()->setAlignment(Qt::AlignBottom);
        x_ = new QCategoryAxis;
        y_ = new QCategoryAxis;
        for (QCategoryAxis* axis : {x_, y_}) {
            axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
            axis->setRange(0, 1);
        }
        chart_->addAxis(x_, Qt::AlignBottom);
        chart_->addAxis(y_, Qt::AlignLeft);
    }

    void Show(const ChartData& shown) {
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

        const auto [lowest, highest] = std::minmax_element(shown.x.begin(), shown.x.end());
        const double first = *lowest, last = *highest;
        const double span = last > first ? last - first : 1;
        // The axes take their ranges before the lines come, so that the
        // chart lays out once. The swept values from the first to the last, the figure's between
        // round numbers beyond its lowest and highest.
        x_->setRange(last > first ? first : first - 0.5, last > first ? last : last + 0.5);
        const double xStep = RoundStep(x_->max() - x_->min(), kXMarks);
        // Periods are marked at whole ones only, never between two.
        MarkRoundNumbers(x_, shown.wholeX ? std::max(1.0, xStep) : xStep);
        const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
        double yStep = RoundStep(y_->max() - y_->min(), kYMarks);
        if (any) {
            yStep = RoundStep(high - low + 2 * margin, kYMarks);
            const double bottom = yStep > 0 ? std::floor((low - margin) / yStep) * yStep : low - margin;
            const double top = yStep > 0 ? std::ceil((high + margin) / yStep) * yStep : high + margin;
            y_->setRange(std::isfinite(bottom) ? bottom : low - margin, std::isfinite(top) ? top : high + margin);
        }
        MarkRoundNumbers(y_, yStep);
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
        chart_->addSeries(marker_);
        marker_->attachAxis(x_);
        marker_->attachAxis(y_);
        HideFromLegend(chart_, marker_);

        // The chart laid out for its axes and legend while the lines are
        // still empty, then each line given its points: so each is laid out
        // and stroked once, for the plot area it is drawn in.
        chart_->layout()->activate();
        for (auto& [line, points] : unfilled_) line->replace(points);
        unfilled_.clear();
    }

    std::vector<QList<QPointF>> Pieces() const {
        std::vector<QList<QPointF>> pieces;
        pieces.reserve(pieces_.size());
        for (const QLineSeries* line : pieces_) pieces.push_back(line->points());
        return pieces;
    }

    QList<QPointF> OverLimit() const {
        QList<QPointF> points;
        for (const QLineSeries* line : overLimit_) points += line->points();
        return points;
    }

    std::optional<double> Mark() const { return mark_; }

    QStringList AxisLabels(Qt::Orientation orientation) const {
        return (orientation == Qt::Horizontal ? x_ : y_)->categoriesLabels();
    }

    std::vector<QList<QPointF>> LinePieces(std::size_t line) const {
        std::vector<QList<QPointF>> pieces;
        if (line >= linePieces_.size()) return pieces;
        for (const QLineSeries* series : linePieces_[line]) pieces.push_back(series->points());
        return pieces;
    }

    void Highlight(const std::optional<QPointF>& value) {
        if (marker_ == nullptr) return;
        marker_->replace(value ? QList<QPointF>{*value} : QList<QPointF>{});
    }

private:
    // A piece of the line, thinned by its share of the rows; a piece of
    // one point has no line to draw, and its point shows instead.
    // The line is added and attached to the axes empty; its points come
    // when every line is in place (Show).
    QLineSeries* AddLine(const QList<QPointF>& points, const QPen& pen, const QString& name, bool legend) {
        auto* line = new QLineSeries;
        line->setPen(pen);
        line->setName(name);
        if (points.size() == 1) ShowPoints(line, pen.widthF() + 4);
        chart_->addSeries(line);
        line->attachAxis(x_);
        line->attachAxis(y_);
        if (!legend) HideFromLegend(chart_, line);
        const auto share = static_cast<std::size_t>(points.size());
        unfilled_.emplace_back(
            line, rows_ > 0 ? Thinned(points, std::max<std::size_t>(1, kDrawnRuns * share / rows_)) : points);
        return line;
    }

    QChart* chart_;
    QCategoryAxis* x_ = nullptr;  // of the chart, which owns them
    QCategoryAxis* y_ = nullptr;
    std::vector<QLineSeries*> pieces_;                               // of the line, in the order of the rows
    std::vector<std::vector<QLineSeries*>> linePieces_;              // of each further line
    std::vector<QLineSeries*> overLimit_;                            // the runs of rows over the ceiling, drawn again
    QScatterSeries* marker_ = nullptr;                               // the row under the mouse
    std::vector<std::pair<QLineSeries*, QList<QPointF>>> unfilled_;  // lines added, their points to come
    std::optional<double> mark_;
    std::size_t rows_ = 0;
};

// The chart for a document, laid out at this size and drawn at
// kPictureWidth × kPictureHeight: its words and lines in the proportions of
// the window's, larger and sharp.
constexpr QSizeF kPictureLayout(1000, 562.5);

// The picture's bytes: a scene of its own holds a chart of its own, so
// that the view on screen does not change size or title.
QByteArray Drawn(const ChartData& data, const ChartPicture& picture) {
    QGraphicsScene scene;
    auto* chart = new QChart;  // the scene's
    scene.addItem(chart);
    Plot plot(chart);
    plot.Show(data);
    QFont font = chart->titleFont();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    font.setBold(true);
    chart->setTitleFont(font);
    // The title's words as plain text, each line apart: a file name may
    // hold "<".
    chart->setTitle(picture.title.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    chart->setGeometry(QRectF(QPointF(0, 0), kPictureLayout));
    chart->layout()->activate();
    const QRectF target(0, 0, kPictureWidth, kPictureHeight);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    if (picture.format == ChartFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(target.size().toSize());
        svg.setViewBox(target);
        svg.setTitle(picture.title);
        QPainter painter;
        if (!painter.begin(&svg)) return {};
        scene.render(&painter, target, chart->geometry());
        if (!painter.end()) return {};
        return bytes;
    }
    const qreal ratio = picture.pixelRatio > 0 ? picture.pixelRatio : 1;
    QImage image((target.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, target, chart->geometry());
    }
    if (!image.save(&buffer, "PNG")) return {};
    return bytes;
}

class LineChartView : public QChartView, public ChartView {
public:
    explicit LineChartView(QWidget* parent) : QChartView(parent) {
        setObjectName(QStringLiteral("SweepChart"));
        setMouseTracking(true);
        // Room for the plot, its axes and the legend below it, and on a
        // screen of 600 pixels for the form and the table above it with
        // some to spare, so that no tab scrolls up and down there.
        setMinimumHeight(170);
        Fresh();
    }

    QWidget* widget() override { return this; }

    // A chart with nothing on it since Fresh made it is cleared already:
    // a new sweep clears the chart, and clears it again to show it.
    void Clear() override {
        data_ = {};
        if (!blank_) Fresh();
    }

    // On a chart made for it: one made earlier and left blank has had its
    // layout done at the view's size then.
    void Show(const ChartData& shown) override {
        data_ = shown;
        Fresh();
        blank_ = false;
        plot_->Show(shown);
    }

    std::vector<QList<QPointF>> Pieces() const override { return plot_->Pieces(); }
    QList<QPointF> OverLimit() const override { return plot_->OverLimit(); }
    std::optional<double> Mark() const override { return plot_->Mark(); }
    std::vector<QList<QPointF>> LinePieces(std::size_t line) const override { return plot_->LinePieces(line); }
    QStringList AxisLabels(Qt::Orientation orientation) const override { return plot_->AxisLabels(orientation); }

    QStringList SceneItems() const override {
        QStringList items;
        for (const QGraphicsItem* item : scene()->items()) {
            items << QString::fromLatin1(typeid(*item).name()) +
                         (item->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        }
        items.sort();
        return items;
    }

    QRect LegendArea() const override {
        const QLegend* legend = chart()->legend();
        if (!legend->isVisible()) return {};
        const QRectF area = legend->sceneBoundingRect();
        return {mapFromScene(area.topLeft()), area.size().toSize()};
    }

    double ValueAt(const QPointF& position) const override { return chart()->mapToValue(position).x(); }
    QPointF PositionOf(const QPointF& value) const override { return chart()->mapToPosition(value); }

    void Highlight(const std::optional<QPointF>& value) override { plot_->Highlight(value); }

    void OnMouse(std::function<void(const std::optional<QPointF>&)> mouse) override { mouse_ = std::move(mouse); }

    QByteArray Picture(const ChartPicture& picture) const override { return Drawn(data_, picture); }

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
    // A chart of its own in the place of the last one, no series, no
    // titles. The last one leaves the scene whole and at once, every piece
    // of its series with it; series removed from a chart kept would leave
    // their items in the scene until they are deleted later, and the dots
    // drawn beyond a line's bounds on screen until the next full repaint.
    void Fresh() {
        auto* fresh = new QChart;
        // Narrow margins leave the plot room on a small screen.
        fresh->layout()->setContentsMargins(0, 0, 0, 0);
        fresh->setMargins(QMargins(6, 6, 18, 0));  // the last mark's label on the right
        plot_ = std::make_unique<Plot>(fresh);
        QChart* last = chart();
        setChart(fresh);
        delete last;
        blank_ = true;
    }

    std::unique_ptr<Plot> plot_;
    bool blank_ = false;  // the chart is as Fresh made it: nothing shown on it since
    ChartData data_;      // as last shown, for its pictures
    std::function<void(const std::optional<QPointF>&)> mouse_;
};

}  // namespace

}  // namespace planner

// The module's entry point, resolved by name.
extern "C" Q_DECL_EXPORT planner::ChartView* zolvent_chart_view(QWidget* parent) {
    return new planner::LineChartView(parent);
}
