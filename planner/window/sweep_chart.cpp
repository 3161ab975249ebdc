#include "planner/window/sweep_chart.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "numeric/number_text.h"
#include "planner/text/captions.h"
#include "planner/text/trial_text.h"

namespace planner {

namespace {

const QColor kLineColour(0, 90, 170);
const QColor kOverLimitColour(200, 0, 0);
const QColor kMarkColour(110, 110, 110);

// A figure's number, or nothing where its text is none (a fault, a line
// not reached, a text beyond the double range).
std::optional<double> NumberOf(const Evaluation& evaluation, Figure figure) {
    if (!evaluation.Reached(figure)) return std::nullopt;
    try {
        const double value = numeric::ParseCaption(evaluation.Text(figure), evaluation.separator);
        if (std::isfinite(value)) return value;
    } catch (const numeric::CalcError&) {
    }
    return std::nullopt;
}

void HideFromLegend(QChart* chart, QAbstractSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

// The points of a series drawn as dots of their own: the line series
// draws them in one pass with its line, where a scatter series would make
// an item of each.
void ShowPoints(QLineSeries* line, qreal size) {
    line->setPointsVisible(true);
    line->setMarkerSize(size);
}

// A long sweep is drawn through the lowest and the highest point of each
// of this many runs of consecutive rows: more points than the chart has
// pixels across cost time to stroke and change no pixel of the line.
constexpr std::size_t kDrawnRuns = 1500;
// The rows over the ceiling have their points marked up to this many rows.
constexpr std::size_t kDottedRows = 200;

// The piece through its ends and the lowest and highest point of each of
// `runs` parts of it, in their order; every point drawn is a row's point.
QList<QPointF> Thinned(const QList<QPointF>& piece, std::size_t runs) {
    const auto size = static_cast<std::size_t>(piece.size());
    if (size <= 2 * runs) return piece;
    QList<QPointF> thinned;
    thinned.reserve(static_cast<qsizetype>(2 * runs));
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

// Consecutive points, each run a piece: a new piece where `breaks` says so.
template <class Breaks>
std::vector<QList<QPointF>> Runs(const std::vector<std::optional<QPointF>>& points, Breaks breaks) {
    std::vector<QList<QPointF>> runs(1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i] || breaks(i)) {
            if (!runs.back().isEmpty()) runs.emplace_back();
            continue;
        }
        runs.back().append(*points[i]);
    }
    if (runs.back().isEmpty()) runs.pop_back();
    return runs;
}

}  // namespace

SweepChart::SweepChart(QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("SweepChart"));
    setMouseTracking(true);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    x_ = new QValueAxis;
    y_ = new QValueAxis;
    // Figures as the report writes them: no fixed count of decimals.
    x_->setLabelFormat(QStringLiteral("%.10g"));
    y_->setLabelFormat(QStringLiteral("%.10g"));
    setMinimumHeight(260);
    chart()->addAxis(x_, Qt::AlignBottom);
    chart()->addAxis(y_, Qt::AlignLeft);
    Clear();
}

void SweepChart::Clear() {
    chart()->removeAllSeries();
    pieces_.clear();
    overLimit_.clear();
    marker_ = nullptr;
    sweep_.reset();
    eighty_.reset();
    x_->setTitleText(QString());
    y_->setTitleText(QString());
    x_->setRange(0, 1);
    y_->setRange(0, 1);
}

QLineSeries* SweepChart::AddLine(const QList<QPointF>& points, const QPen& pen, const QString& name, bool legend) {
    auto* line = new QLineSeries;
    line->setPen(pen);
    const std::size_t rows = sweep_ ? sweep_->rows.size() : 0;
    const auto share = static_cast<std::size_t>(points.size());
    line->replace(rows > 0 ? Thinned(points, std::max<std::size_t>(1, kDrawnRuns * share / rows)) : points);
    line->setName(name);
    // A piece of one point has no line to draw: its point shows instead.
    if (points.size() == 1) ShowPoints(line, pen.widthF() + 4);
    chart()->addSeries(line);
    line->attachAxis(x_);
    line->attachAxis(y_);
    if (!legend) HideFromLegend(chart(), line);
    return line;
}

void SweepChart::Show(std::shared_ptr<const Sweep> sweep, Figure figure, std::optional<double> eightyPercent) {
    Clear();
    if (!sweep || sweep->rows.empty()) return;
    sweep_ = std::move(sweep);
    figure_ = figure;
    const std::vector<SweepRow>& rows = sweep_->rows;

    std::vector<std::optional<QPointF>> points(rows.size());
    double low = 0, high = 0;
    bool any = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::optional<double> y = NumberOf(rows[i].evaluation, figure);
        if (!y) continue;
        points[i] = QPointF(rows[i].value, *y);
        low = any ? std::min(low, *y) : *y;
        high = any ? std::max(high, *y) : *y;
        any = true;
    }

    const QString name = FigureCaption(figure);
    const QPen line(kLineColour, 1.5);
    for (const QList<QPointF>& piece : Runs(points, [](std::size_t) { return false; })) {
        pieces_.push_back(AddLine(piece, line, name, pieces_.empty()));
    }
    // The rows over the ceiling drawn again, thicker and in red, their
    // points marked.
    QPen over(kOverLimitColour, 3);
    const QString overName = QString::fromUtf8(kOverLoanLimitSeries);
    for (const QList<QPointF>& piece :
         Runs(points, [&rows](std::size_t i) { return !rows[i].evaluation.loanLimitExceeded; })) {
        QLineSeries* series = AddLine(piece, over, overName, overLimit_.empty());
        // Dots a few rows apart tell the rows; a dense sweep's would merge.
        if (rows.size() <= kDottedRows) ShowPoints(series, 6);
        overLimit_.push_back(series);
    }

    const double first = std::min(rows.front().value, rows.back().value);
    const double last = std::max(rows.front().value, rows.back().value);
    const double span = last > first ? last - first : 1;
    x_->setRange(last > first ? first : first - 0.5, last > first ? last : last + 0.5);
    const double margin = high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
    if (any) y_->setRange(low - margin, high + margin);
    y_->applyNiceNumbers();
    x_->setTitleText(QString::fromUtf8(BoxCaption(sweep_->plan.box)));
    y_->setTitleText(name);

    if (eightyPercent && *eightyPercent >= first - span * 1e-9 && *eightyPercent <= last + span * 1e-9) {
        eighty_ = eightyPercent;
        AddLine({QPointF(*eighty_, y_->min()), QPointF(*eighty_, y_->max())}, QPen(kMarkColour, 1, Qt::DashLine),
                QString::fromUtf8(kEightyPercentMark), true);
    }

    marker_ = new QScatterSeries;
    marker_->setColor(Qt::black);
    marker_->setMarkerSize(9);
    chart()->addSeries(marker_);
    marker_->attachAxis(x_);
    marker_->attachAxis(y_);
    HideFromLegend(chart(), marker_);
}

std::vector<QList<QPointF>> SweepChart::Pieces() const {
    std::vector<QList<QPointF>> pieces;
    pieces.reserve(pieces_.size());
    for (const QLineSeries* line : pieces_) pieces.push_back(line->points());
    return pieces;
}

QList<QPointF> SweepChart::OverLimit() const {
    QList<QPointF> points;
    for (const QLineSeries* line : overLimit_) points += line->points();
    return points;
}

std::optional<std::size_t> SweepChart::RowAt(double x) const {
    if (!sweep_ || sweep_->rows.empty() || !std::isfinite(x)) return std::nullopt;
    const SweepPlan& plan = sweep_->plan;
    const std::size_t last = sweep_->rows.size() - 1;
    if (last == 0 || plan.step == 0.0) return 0;
    const double steps = std::round((x - plan.first) / plan.step);
    if (steps <= 0) return 0;
    if (steps >= static_cast<double>(last)) return last;
    return static_cast<std::size_t>(steps);
}

QString SweepChart::PointText(std::size_t row) const {
    if (!sweep_ || row >= sweep_->rows.size()) return {};
    return SweepPointText(sweep_->rows[row], sweep_->plan.box, figure_);
}

void SweepChart::Point(const QPointF& position) {
    const std::optional<std::size_t> row = RowAt(chart()->mapToValue(position).x());
    if (!row) return;
    if (marker_ != nullptr) {
        const SweepRow& shown = sweep_->rows[*row];
        const std::optional<double> y = NumberOf(shown.evaluation, figure_);
        marker_->replace(y ? QList<QPointF>{QPointF(shown.value, *y)} : QList<QPointF>{});
    }
    emit pointed(PointText(*row));
}

void SweepChart::mouseMoveEvent(QMouseEvent* event) {
    if (chart()->plotArea().contains(event->position())) Point(event->position());
    QChartView::mouseMoveEvent(event);
}

void SweepChart::leaveEvent(QEvent* event) {
    if (marker_ != nullptr) marker_->clear();
    emit pointed(QString());
    QChartView::leaveEvent(event);
}

bool SweepChart::SavePng(const QString& path) { return grab().save(path, "PNG"); }

bool SweepChart::SaveSvg(const QString& path) {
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

std::optional<double> EightyPercentProduction(const BoxTexts& boxes) {
    try {
        const double capacity = numeric::ParseInput(boxes[common::Slot(Box::Capacity)]);
        if (std::isfinite(capacity) && capacity > 0) return capacity * 0.8;
    } catch (const numeric::CalcError&) {
    }
    return std::nullopt;
}

}  // namespace planner
