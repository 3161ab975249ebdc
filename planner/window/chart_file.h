// The chart of `zolvent --sweep ROW --chart FILE PLAN`, drawn without a
// window: the sweep's rows in a table model and its chart as the variants
// window has them (SweepModel, SweepChart), the picture saved as the
// window's «Сохранить график…» saves it. The program starts Qt on its
// offscreen platform for it (common::StartToolkit), so that no display is
// needed; a QApplication must exist.
#pragma once

#include <QString>

#include "planner/command/request.h"

namespace planner {

// Draws the job's chart and writes it to its file (SweepChart::Save); the
// failure's message, naming the file and the reason, or empty.
QString DrawChartFile(const ChartJob& job);

}  // namespace planner
