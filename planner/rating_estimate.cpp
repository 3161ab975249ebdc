#include "planner/rating_estimate.h"

void RunRatingEstimate(QWidget*, const PlannerControls&, PlannerValues&) {}
