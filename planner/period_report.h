// The period report: the Click of "Рассчитать" (Command2).
#pragma once

#include <functional>

#include "planner/form_values.h"
#include "planner/planner_controls.h"

class QWidget;

// Runs the report's steps 1 to 50 on the window's boxes and captions. When
// the loans exceed the loan ceiling it calls showLoanLimitError and goes on.
void RunPeriodReport(QWidget* window, const PlannerControls& controls, PlannerValues& values,
                     const std::function<void()>& showLoanLimitError);
