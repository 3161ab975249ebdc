#include "planner/period_report.h"

void RunPeriodReport(QWidget*, const PlannerControls&, PlannerValues&, const std::function<void()>&) {}
