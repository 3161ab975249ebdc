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
#include "planner/text/trial_text.h"

namespace planner {

namespace {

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

}  // namespace

QStringList ChartModulePaths() {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString module = QString::fromLatin1(kChartModule);
    return {program.filePath(QStringLiteral("../lib/zolvent/chart/") + module),
            program.filePath(QStringLiteral("../../lib/zolvent/chart/") + module)};
}

SweepChart::SweepChart(QWidget* parent) : QObject(parent) {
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
    sweep_.reset();
    if (view_ != nullptr) view_->Clear();
}

void SweepChart::Show(std::shared_ptr<const Sweep> sweep, Figure figure, std::optional<double> eightyPercent) {
    Clear();
    if (!sweep) return;
    sweep_ = std::move(sweep);
    figure_ = figure;
    if (view_ == nullptr) return;
    ChartData data;
    const std::size_t rows = sweep_->rows.size();
    data.x.reserve(rows);
    data.y.reserve(rows);
    data.overLimit.reserve(rows);
    for (const SweepRow& row : sweep_->rows) {
        data.x.push_back(row.value);
        data.y.push_back(NumberOf(row.evaluation, figure));
        data.overLimit.push_back(row.evaluation.loanLimitExceeded);
    }
    data.mark = eightyPercent;
    data.xTitle = QString::fromUtf8(BoxCaption(sweep_->plan.box));
    data.yTitle = data.lineName = FigureCaption(figure);
    data.overLimitName = QString::fromUtf8(kOverLoanLimitSeries);
    data.markName = QString::fromUtf8(kEightyPercentMark);
    view_->Show(data);
}

std::vector<QList<QPointF>> SweepChart::Pieces() const {
    return view_ ? view_->Pieces() : std::vector<QList<QPointF>>{};
}
QList<QPointF> SweepChart::OverLimit() const { return view_ ? view_->OverLimit() : QList<QPointF>{}; }
std::optional<double> SweepChart::EightyPercent() const { return view_ ? view_->Mark() : std::nullopt; }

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
    if (view_ == nullptr) return;
    const std::optional<std::size_t> row = RowAt(view_->ValueAt(position));
    if (!row) return;
    const SweepRow& shown = sweep_->rows[*row];
    const std::optional<double> y = NumberOf(shown.evaluation, figure_);
    view_->Highlight(y ? std::optional<QPointF>(QPointF(shown.value, *y)) : std::nullopt);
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
