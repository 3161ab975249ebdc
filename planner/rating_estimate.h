// The rating estimate "РИФ": the Click of "Рассчитать РИФ" (Command4).
#pragma once

#include "planner/form_values.h"
#include "planner/planner_controls.h"

class QWidget;

void RunRatingEstimate(QWidget* window, const PlannerControls& controls, PlannerValues& values);
