// The plans the benches run on, each written once: the worked example as a
// season starts it, and the plan whose loans cross the ceiling as
// production grows. No Qt, so that the benches without a window take them
// too.
#pragma once

#include "planner/sheet/tests/worked_example.h"
#include "planner/trial/evaluation.h"

namespace bench {

// The worked example of the sheet's tests as a season starts it: period 3,
// period zero's accumulated profit 1000, a net profit of 500 expected.
// Every line of the report is reached and nothing faults; 50 periods ahead
// it neither faults nor stops.
inline planner::BoxTexts WorkedExample() {
    planner::BoxTexts boxes{};
    for (const planner::BoxText& box : planner::kWorkedExampleBoxes) boxes[common::Slot(box.box)] = box.text;
    boxes[common::Slot(planner::Box::PeriodZeroProfit)] = "1000";
    boxes[common::Slot(planner::Box::ExpectedNetProfit)] = "500";
    boxes[common::Slot(planner::Box::PeriodNumber)] = "3";
    return boxes;
}

// A plan whose loans cross the ceiling several times as production grows:
// the worked example of more, cheaper machines and less cash, production
// left empty for a sweep to fill.
inline planner::BoxTexts LoanCeilingPlan() {
    planner::BoxTexts boxes = WorkedExample();
    boxes[common::Slot(planner::Box::Firms)] = "6";
    boxes[common::Slot(planner::Box::Capacity)] = "1000";
    boxes[common::Slot(planner::Box::Production)] = "";
    boxes[common::Slot(planner::Box::Cash)] = "14300";
    boxes[common::Slot(planner::Box::StaffEmployed)] = "150";
    boxes[common::Slot(planner::Box::MachineCost)] = "10";
    return boxes;
}

}  // namespace bench
