/*
 * Builds a sweep's model and chart on the stack, shows the job's figure and returns the outcome of
 * saving it.
 */
#include "planner/window/chart_file.h"

#include <QWidget>

#include <optional>

#include "planner/window/sweep_chart.h"
#include "planner/window/sweep_model.h"

namespace planner {

QString DrawChartFile(const ChartJob& job) {
    QWidget holder;  // never shown: the chart's parent
    SweepModel model(&holder);
    model.SetSweep(job.sweep, {});
    // Locals are destroyed in reverse order, so the chart goes before the model and parent it was
    // given.
    SweepChart chart(&holder, model);
    const std::optional<double> eighty =
        job.sweep->plan.box == Box::Production ? EightyPercentProduction(job.boxes) : std::nullopt;
    chart.Show(job.figure, eighty);
    return chart.Save(job.path, job.svg ? ChartFormat::Svg : ChartFormat::Png, job.title, holder.devicePixelRatioF());
}

}  // namespace planner
