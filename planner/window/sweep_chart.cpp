#include "planner/window/sweep_chart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

#include <cmath>
#include <string_view>

#include "common/disk/disk.h"
#include "common/text/disk_text.h"
#include "numeric/number_text.h"
#include "planner/chart/chart_view.h"
#include "planner/text/captions.h"
#include "planner/text/trial_text.h"
#include "planner/window/chart_dialog.h"
#include "planner/window/sweep_model.h"

namespace planner {

namespace {

// The module, loaded once for the program from its one place and kept, or
// why it is not to be had. Where it does not load, has no entry point or
// its entry point makes no view, nothing more of it runs: a module of
// another build, or one planted there, is not tried again.
struct ChartModule {
    MakeChartView entry = nullptr;
    QString failure;  // the notice's reason, where there is no entry
};

ChartModule& Module() {
    // Never unloaded: the views it makes live on.
    static QLibrary library;
    static ChartModule module = [] {
        const QString path = ChartModulePath();
        ChartModule loaded;
        if (!QFileInfo(path).isFile()) {
            loaded.failure = ChartModuleFaultText(ChartModuleFault::Missing, path);
            return loaded;
        }
        library.setFileName(path);
        if (!library.load()) {
            loaded.failure = ChartModuleFaultText(ChartModuleFault::NotLoaded, path, library.errorString());
            return loaded;
        }
        loaded.entry = reinterpret_cast<MakeChartView>(library.resolve(kChartViewEntry));
        if (loaded.entry == nullptr) {
            loaded.failure =
                ChartModuleFaultText(ChartModuleFault::NoEntry, path, QString::fromLatin1(kChartViewEntry));
        }
        return loaded;
    }();
    return module;
}

// The number the chart draws of a cell, or none.
std::optional<double> ChartNumber(const SweepModel& model, int row, int column) {
    const QVariant value = model.data(model.index(row, column), SweepModel::kChartRole);
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

}  // namespace

ChartView* NewChartView(QWidget* parent, QString& failure) {
    ChartModule& module = Module();
    ChartView* view = module.entry != nullptr ? module.entry(parent) : nullptr;
    if (module.entry != nullptr && view == nullptr) {
        // An entry that makes no view is not called again.
        module.entry = nullptr;
        module.failure = ChartModuleFaultText(ChartModuleFault::NoView, ChartModulePath());
    }
    if (view == nullptr) failure = module.failure;
    return view;
}

QString ChartModulePath() {
    // The program's own folder, its links resolved, never the working
    // folder: the module the build and the installation lay beside it.
    const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    const QString folder = program.isEmpty() ? QCoreApplication::applicationDirPath() : program;
    return QDir::cleanPath(folder + QStringLiteral("/../lib/zolvent/chart/") + QString::fromLatin1(kChartModule));
}

SweepChart::SweepChart(QWidget* parent, const SweepModel& model) : QObject(parent), model_(model) {
    // What is drawn stays the model's rows: a new sweep clears it.
    connect(&model_, &QAbstractItemModel::modelReset, this, &SweepChart::Clear);
    view_ = NewChartView(parent, failure_);
    if (view_ != nullptr) {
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
    auto* notice = new QLabel(ChartUnavailableText(failure_), parent);
    notice->setObjectName(QStringLiteral("SweepChart"));
    notice->setWordWrap(true);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse);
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
    // With the loans, their ceiling of each row as a dashed line.
    ChartLine* ceiling = nullptr;
    if (figure == Figure::Loans) {
        ceiling = &data.lines.emplace_back();
        ceiling->name = QString::fromUtf8(kLoanCeilingLine);
        ceiling->dashed = true;
        ceiling->y.reserve(rows.size());
    }
    for (const SweepRow& row : rows) {
        const SweepModel::ChartPoint point = SweepModel::ChartPointOf(row, figure);
        data.x.push_back(point.x);
        data.y.push_back(point.y);
        data.overLimit.push_back(point.overLimit);
        if (ceiling != nullptr) ceiling->y.push_back(point.ceiling);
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
std::vector<QList<QPointF>> SweepChart::CeilingPieces() const {
    return view_ && figure_ == Figure::Loans ? view_->LinePieces(0) : std::vector<QList<QPointF>>{};
}
QStringList SweepChart::AxisLabels(Qt::Orientation orientation) const {
    return view_ ? view_->AxisLabels(orientation) : QStringList{};
}
QStringList SweepChart::SceneItems() const { return view_ ? view_->SceneItems() : QStringList{}; }
QRect SweepChart::LegendArea() const { return view_ ? view_->LegendArea() : QRect{}; }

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

QString SweepChart::Save(const QString& path, ChartFormat format, const QString& title, qreal pixelRatio) const {
    if (view_ == nullptr) return ChartNotSavedText(path, failure_);
    if (!drawn_) return ChartNotSavedText(path, QString::fromUtf8(kChartNotDrawnReason));
    return SaveChartPicture(*view_, {path, format}, title, pixelRatio);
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
