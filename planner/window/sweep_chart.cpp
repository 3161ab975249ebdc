#include "planner/window/sweep_chart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

#include <cmath>

#include "numeric/number_text.h"
#include "planner/chart/chart_view.h"
#include "planner/text/captions.h"
#include "planner/window/sweep_model.h"

namespace planner {

namespace {

// The module's entry point, the module loaded once for the program and
// kept, or null with the reason.
MakeChartView ChartEntry(QString& failure) {
    static QString reason;
    // Never unloaded: the views it makes live on.
    static QLibrary library;
    static const MakeChartView entry = [] {
        reason = QStringLiteral("не найден %1").arg(QString::fromLatin1(kChartModule));
        for (const QString& path : ChartModulePaths()) {
            if (!QFileInfo::exists(path)) continue;
            library.setFileName(path);
            if (auto make = reinterpret_cast<MakeChartView>(library.resolve(kChartViewEntry))) return make;
            reason = library.errorString();
        }
        return MakeChartView{};
    }();
    failure = reason;
    return entry;
}

// The number the chart draws of a cell, or none.
std::optional<double> ChartNumber(const SweepModel& model, int row, int column) {
    const QVariant value = model.data(model.index(row, column), SweepModel::kChartRole);
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

}  // namespace

QStringList ChartModulePaths() {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString module = QString::fromLatin1(kChartModule);
    return {program.filePath(QStringLiteral("../lib/zolvent/chart/") + module),
            program.filePath(QStringLiteral("../../lib/zolvent/chart/") + module)};
}

SweepChart::SweepChart(QWidget* parent, const SweepModel& model) : QObject(parent), model_(model) {
    // What is drawn stays the model's rows: a new sweep clears it.
    connect(&model_, &QAbstractItemModel::modelReset, this, &SweepChart::Clear);
    QString failure;
    if (const MakeChartView make = ChartEntry(failure)) {
        view_ = make(parent);
        widget_ = view_->widget();
        view_->OnMouse([this](const std::optional<QPointF>& position) {
            if (position) {
                Point(*position);
            } else {
                emit pointed(QString());
            }
        });
        return;
    }
    auto* notice = new QLabel(QStringLiteral("График недоступен: %1.").arg(failure), parent);
    notice->setObjectName(QStringLiteral("SweepChart"));
    notice->setWordWrap(true);
    widget_ = notice;
}

void SweepChart::Clear() {
    drawn_ = false;
    if (view_ != nullptr) view_->Clear();
}

void SweepChart::Show(Figure figure, std::optional<double> eightyPercent) {
    Clear();
    if (model_.rowCount() == 0) return;
    drawn_ = true;
    figure_ = figure;
    if (view_ == nullptr) return;
    const int x = SweepModel::ValueColumn(), y = SweepModel::FigureColumn(figure);
    // The numbers of the chart's cells, straight from the rows the model
    // shows, each row's figure read once: no cell is made for it.
    const std::vector<SweepRow>& rows = model_.sweep()->rows;
    ChartData data;
    data.x.reserve(rows.size());
    data.y.reserve(rows.size());
    data.overLimit.reserve(rows.size());
    for (const SweepRow& row : rows) {
        const SweepModel::ChartPoint point = SweepModel::ChartPointOf(row, figure);
        data.x.push_back(point.x);
        data.y.push_back(point.y);
        data.overLimit.push_back(point.overLimit);
    }
    data.mark = eightyPercent;
    data.xTitle = model_.headerData(x, Qt::Horizontal, Qt::DisplayRole).toString();
    data.yTitle = data.lineName = model_.headerData(y, Qt::Horizontal, Qt::DisplayRole).toString();
    data.overLimitName = QString::fromUtf8(kOverLoanLimitSeries);
    data.markName = QString::fromUtf8(kEightyPercentMark);
    view_->Show(data);
}

std::vector<QList<QPointF>> SweepChart::Pieces() const {
    return view_ ? view_->Pieces() : std::vector<QList<QPointF>>{};
}
QList<QPointF> SweepChart::OverLimit() const { return view_ ? view_->OverLimit() : QList<QPointF>{}; }
std::optional<double> SweepChart::EightyPercent() const { return view_ ? view_->Mark() : std::nullopt; }

std::optional<std::size_t> SweepChart::RowAt(double x) const { return drawn_ ? model_.RowAt(x) : std::nullopt; }

QString SweepChart::PointText(std::size_t row) const { return drawn_ ? model_.PointText(row, figure_) : QString(); }

void SweepChart::Point(const QPointF& position) {
    if (view_ == nullptr) return;
    const std::optional<std::size_t> row = RowAt(view_->ValueAt(position));
    if (!row) return;
    const int shown = static_cast<int>(*row);
    const std::optional<double> x = ChartNumber(model_, shown, SweepModel::ValueColumn());
    const std::optional<double> y = ChartNumber(model_, shown, SweepModel::FigureColumn(figure_));
    view_->Highlight(x && y ? std::optional<QPointF>(QPointF(*x, *y)) : std::nullopt);
    emit pointed(PointText(*row));
}

QPointF SweepChart::PositionOf(const QPointF& value) const { return view_ ? view_->PositionOf(value) : QPointF(); }

bool SweepChart::SavePng(const QString& path) { return view_ != nullptr && view_->SavePng(path); }
bool SweepChart::SaveSvg(const QString& path) { return view_ != nullptr && view_->SaveSvg(path); }

std::optional<double> EightyPercentProduction(const BoxTexts& boxes) {
    try {
        const double capacity = numeric::ParseInput(boxes[common::Slot(Box::Capacity)]);
        if (std::isfinite(capacity) && capacity > 0) return capacity * 0.8;
    } catch (const numeric::CalcError&) {
    }
    return std::nullopt;
}

}  // namespace planner
