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

QScatterSeries* AddPoints(QChart* chart, const QColor& colour, qreal size) {
    auto* points = new QScatterSeries;
    points->setColor(colour);
    points->setBorderColor(colour);
    points->setMarkerSize(size);
    chart->addSeries(points);
    return points;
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
    singles_ = overLimit_ = marker_ = nullptr;
    sweep_.reset();
    eighty_.reset();
    x_->setTitleText(QString());
    y_->setTitleText(QString());
    x_->setRange(0, 1);
    y_->setRange(0, 1);
}

QLineSeries* SweepChart::AddLine(const QList<QPointF>& points) {
    auto* line = new QLineSeries;
    line->setColor(kLineColour);
    line->replace(points);
    chart()->addSeries(line);
    line->attachAxis(x_);
    line->attachAxis(y_);
    return line;
}

void SweepChart::Show(std::shared_ptr<const Sweep> sweep, Figure figure, std::optional<double> eightyPercent) {
    Clear();
    if (!sweep || sweep->rows.empty()) return;
    sweep_ = std::move(sweep);
    figure_ = figure;
    const std::vector<SweepRow>& rows = sweep_->rows;

    std::vector<QList<QPointF>> pieces(1);
    QList<QPointF> over, singles;
    double low = 0, high = 0;
    bool any = false;
    for (const SweepRow& row : rows) {
        const std::optional<double> y = NumberOf(row.evaluation, figure);
        if (!y) {
            if (!pieces.back().isEmpty()) pieces.emplace_back();
            continue;
        }
        const QPointF point(row.value, *y);
        pieces.back().append(point);
        if (row.evaluation.loanLimitExceeded) over.append(point);
        low = any ? std::min(low, *y) : *y;
        high = any ? std::max(high, *y) : *y;
        any = true;
    }
    if (pieces.back().isEmpty()) pieces.pop_back();

    const QString name = FigureCaption(figure);
    for (const QList<QPointF>& piece : pieces) {
        if (piece.size() == 1) {
            singles.append(piece.front());
            continue;
        }
        QLineSeries* line = AddLine(piece);
        line->setName(name);
        if (!pieces_.empty()) HideFromLegend(chart(), line);
        pieces_.push_back(line);
    }
    if (!singles.isEmpty()) {
        singles_ = AddPoints(chart(), kLineColour, 5);
        singles_->replace(singles);
        singles_->setName(name);
        singles_->attachAxis(x_);
        singles_->attachAxis(y_);
        if (!pieces_.empty()) HideFromLegend(chart(), singles_);
    }
    if (!over.isEmpty()) {
        overLimit_ = AddPoints(chart(), kOverLimitColour, 6);
        overLimit_->setName(QString::fromUtf8(kOverLoanLimitSeries));
        overLimit_->replace(over);
        overLimit_->attachAxis(x_);
        overLimit_->attachAxis(y_);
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
        QLineSeries* mark = AddLine({QPointF(*eighty_, y_->min()), QPointF(*eighty_, y_->max())});
        QPen pen(kMarkColour, 1, Qt::DashLine);
        mark->setPen(pen);
        mark->setName(QString::fromUtf8(kEightyPercentMark));
    }

    marker_ = AddPoints(chart(), QColor(0, 0, 0), 9);
    marker_->attachAxis(x_);
    marker_->attachAxis(y_);
    HideFromLegend(chart(), marker_);
}

std::vector<QList<QPointF>> SweepChart::Pieces() const {
    std::vector<QList<QPointF>> pieces;
    for (const QLineSeries* line : pieces_) pieces.push_back(line->points());
    if (singles_ != nullptr) {
        for (const QPointF& point : singles_->points()) pieces.push_back({point});
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const QList<QPointF>& a, const QList<QPointF>& b) { return a.front().x() < b.front().x(); });
    return pieces;
}

QList<QPointF> SweepChart::OverLimit() const { return overLimit_ != nullptr ? overLimit_->points() : QList<QPointF>{}; }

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
