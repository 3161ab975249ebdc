// Where a condition holds over a sweep, every row tested, and the best
// value of a figure within it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "numeric/calc_value.h"
#include "numeric/number_text.h"
#include "planner/trial/condition.h"
#include "trial_test_support.h"

// Inside the planner's namespace, so that its names need no using list.
namespace planner {
namespace {

using trial_test::With;
using trial_test::WorkedExample;

Sweep RunSweep(const BoxTexts& base, Box box, double first, double last, double step, const char* separator = ".") {
    const planner::SweepPlanning planning =
        planner::PlanSweep(SweepRequest{box, first, last, SweepSpacing::Step, step});
    EXPECT_EQ(planning.problem, planner::SweepProblem::None);
    return planner::RunSweep(planning.plan, base, separator);
}

const Condition kWithinLoanLimit{ConditionKind::WithinLoanLimit};

// The loans of this plan need more than the ceiling of 15010 from a
// production of 75 to 700 and again from 850 up: the plan stays within it
// in two pieces, which a search for one crossing would miss. Production
// runs from none to the whole capacity of 1000.
TEST(PinnedPlan, StaysWithinTheLoanCeilingInTwoPieces) {
    const Sweep sweep = RunSweep(trial_test::LoanCeilingPlan(), Box::Production, 0, 1000, 25);
    ASSERT_EQ(sweep.rows.size(), 41u);
    EXPECT_EQ(planner::WhereHolds(sweep.rows, kWithinLoanLimit),
              (std::vector<Interval>{{0, 2, 0, 50}, {29, 33, 725, 825}}));
}

// The unit cost is lowest at 80 % of the capacity of 1000.
TEST(PinnedPlan, HasTheLowestUnitCostAtEightyPercent) {
    const Sweep sweep = RunSweep(trial_test::LoanCeilingPlan(), Box::Production, 0, 1000, 25);
    const auto best = planner::FindBest(sweep.rows, kWithinLoanLimit, Figure::UnitCost, Extreme::Smallest);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->value, 800);
    EXPECT_EQ(best->text, sweep.rows[best->row].evaluation.Text(Figure::UnitCost));
    EXPECT_EQ(sweep.rows[best->row].evaluation.Text(Figure::CapacityUse), "80");
}

// The loan test ran at step 41 and passed, then the profit before tax
// faulted: a research spending of minus three milliard lends the cash three
// milliard, and the profit leaves 32 bits. The estimate fails on its own
// when period zero's profit is 0.
const BoxTexts kFaultAfterTheLoanTest = With(WorkedExample(), Box::Research, "-3e9");
const BoxTexts kEstimateFault = With(WorkedExample(), Box::PeriodZeroProfit, "0");

struct HoldsCase {
    const char* what;
    BoxTexts boxes;
    Condition condition;
    bool holds;
};

void PrintTo(const HoldsCase& c, std::ostream* os) { *os << c.what; }

class ConditionHolds : public testing::TestWithParam<HoldsCase> {};

TEST_P(ConditionHolds, OnOneEvaluation) {
    const HoldsCase& c = GetParam();
    const planner::Evaluation evaluation = planner::EvaluateVariant(c.boxes, ".");
    EXPECT_EQ(planner::Holds(evaluation, c.condition), c.holds);
}

// The worked example shows a net profit of 7577 and loans of 7600.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionHolds,
    testing::Values(
        HoldsCase{"a figure equal to its lower bound", WorkedExample(), {ConditionKind::AtLeast, Figure::NetProfit, 7577}, true},
        HoldsCase{"a figure below its lower bound", WorkedExample(), {ConditionKind::AtLeast, Figure::NetProfit, 7577.5}, false},
        HoldsCase{"a figure equal to its upper bound", WorkedExample(), {ConditionKind::AtMost, Figure::NetProfit, 7577}, true},
        HoldsCase{"a figure above its upper bound", WorkedExample(), {ConditionKind::AtMost, Figure::NetProfit, 7576.9}, false},
        HoldsCase{"a negative bound", WorkedExample(), {ConditionKind::AtLeast, Figure::FiringPenalty, -600}, true},
        HoldsCase{"a bound that is no number", WorkedExample(), {ConditionKind::AtMost, Figure::NetProfit, std::nan("")}, false},
        HoldsCase{"loans within the ceiling", WorkedExample(), kWithinLoanLimit, true},
        HoldsCase{"loans over the ceiling", With(WorkedExample(), Box::Loans, "20000"), kWithinLoanLimit, false},
        HoldsCase{"a fault after the loan test, the loan condition", kFaultAfterTheLoanTest, kWithinLoanLimit, false},
        HoldsCase{"a fault after a figure was written", kFaultAfterTheLoanTest, {ConditionKind::AtLeast, Figure::Revenue, 0}, false},
        HoldsCase{"a fault, no condition", kFaultAfterTheLoanTest, {}, false},
        HoldsCase{"no condition", WorkedExample(), {}, true},
        HoldsCase{"an estimate that faults, a bound on it", kEstimateFault, {ConditionKind::AtLeast, Figure::RatingEstimate, -1e9}, false},
        HoldsCase{"an estimate that faults, a bound on the report", kEstimateFault, {ConditionKind::AtLeast, Figure::NetProfit, 0}, true},
        HoldsCase{"an estimate that faults, the loan condition", kEstimateFault, kWithinLoanLimit, true},
        HoldsCase{"a bound on the estimate", WorkedExample(), {ConditionKind::AtLeast, Figure::RatingEstimate, 134}, true}),
    common::NameOf<HoldsCase>);
// clang-format on

// The faulting row is a gap between two intervals: the loan test of that
// row passed.
TEST(WhereHolds, BreaksAnIntervalAtAFault) {
    const Sweep sweep = RunSweep(WorkedExample(), Box::Research, -3e9, 3e9, 1.5e9);
    ASSERT_EQ(sweep.rows.size(), 5u);
    ASSERT_TRUE(sweep.rows[0].evaluation.fault.has_value());
    ASSERT_FALSE(sweep.rows[0].evaluation.loanLimitExceeded);
    EXPECT_EQ(planner::WhereHolds(sweep.rows, kWithinLoanLimit), (std::vector<Interval>{{1, 2, -1.5e9, 0}}));
}

// Of rows with the same figure, the first: the report does not read the
// period number, so every row shows the same net profit.
TEST(FindBest, TakesTheFirstOfEqualFigures) {
    const Sweep sweep = RunSweep(WorkedExample(), Box::PeriodNumber, 1, 5, 1);
    for (const Extreme extreme : {Extreme::Largest, Extreme::Smallest}) {
        const auto best = planner::FindBest(sweep.rows, {}, Figure::NetProfit, extreme);
        ASSERT_TRUE(best.has_value());
        EXPECT_EQ(best->row, 0u);
        EXPECT_EQ(best->value, 1);
    }
}

TEST(FindBest, FindsNothingWhereNoRowQualifies) {
    const Sweep sweep = RunSweep(trial_test::LoanCeilingPlan(), Box::Production, 300, 600, 100);
    EXPECT_FALSE(planner::FindBest(sweep.rows, kWithinLoanLimit, Figure::NetProfit, Extreme::Largest).has_value());
}

// The oracle: each row's boxes run through the report on a fresh sheet,
// its figure read back as a double and compared with the bound (the
// bounds are whole numbers, which no figure of up to 15 digits ties with
// by rounding), the runs of rows found from where the test changes.
bool HoldsDirectly(const BoxTexts& boxes, const Condition& condition, const char* separator) {
    planner::Sheet sheet;
    sheet.boxes = boxes;
    sheet.separator = separator;
    const planner::ReportRun report = planner::RunPeriodReport(sheet);
    if (report.fault) return false;
    if (condition.kind == ConditionKind::WithinLoanLimit) return !report.loanLimitExceeded;
    const std::string& text = sheet.Shown(condition.figure);
    if (text.empty()) return false;
    const double figure = numeric::ParseCaption(text, separator);
    return condition.kind == ConditionKind::AtLeast ? figure >= condition.bound : figure <= condition.bound;
}

std::vector<Interval> RunsOf(const std::vector<bool>& holds, const std::vector<double>& values) {
    std::vector<Interval> runs;
    for (std::size_t i = 0; i < holds.size(); ++i) {
        const bool starts = holds[i] && (i == 0 || !holds[i - 1]);
        const bool ends = holds[i] && (i + 1 == holds.size() || !holds[i + 1]);
        if (starts) runs.push_back(Interval{i, i, values[i], values[i]});
        if (ends) {
            runs.back().lastRow = i;
            runs.back().last = values[i];
        }
    }
    return runs;
}

// Made-up plans swept over production, marketing or investment, with the
// loan condition or a bound on a figure near one of the figures the sweep
// shows: the intervals and the best row are those a direct scan of the same
// values finds.
class WhereHoldsProperty : public testing::TestWithParam<const char*> {};

TEST_P(WhereHoldsProperty, EqualsADirectScan) {
    trial_test::RandomPlans plans(5);
    constexpr Box kSwept[] = {Box::Production, Box::Marketing, Box::Investment};
    constexpr Figure kFigures[] = {Figure::NetProfit, Figure::Loans, Figure::UnitCost, Figure::Cash};
    int pieces = 0;
    for (int i = 0; i < 120; ++i) {
        const BoxTexts base = plans.Next();
        const Box box = kSwept[plans.Pick(std::size(kSwept))];
        const Sweep sweep = RunSweep(base, box, 0, 2000, 50, GetParam());
        Condition condition = kWithinLoanLimit;
        if (plans.Pick(2) == 0) {
            condition.kind = plans.Pick(2) == 0 ? ConditionKind::AtLeast : ConditionKind::AtMost;
            condition.figure = kFigures[plans.Pick(std::size(kFigures))];
            const std::string& near = sweep.rows[plans.Pick(sweep.rows.size())].evaluation.Text(condition.figure);
            condition.bound = near.empty() ? 0 : std::round(numeric::ParseCaption(near, GetParam()));
        }
        std::vector<bool> holds;
        std::vector<double> values;
        std::optional<std::size_t> best;
        for (std::size_t row = 0; row < sweep.rows.size(); ++row) {
            const BoxTexts boxes = planner::SweepBoxes(sweep.plan, base, row);
            holds.push_back(HoldsDirectly(boxes, condition, GetParam()));
            values.push_back(sweep.rows[row].value);
            const planner::Evaluation& evaluation = sweep.rows[row].evaluation;
            if (!holds.back() || evaluation.Text(Figure::NetProfit).empty()) continue;
            const auto profit = [&](std::size_t r) {
                return numeric::ToInt32(sweep.rows[r].evaluation.Text(Figure::NetProfit), GetParam());
            };
            if (!best || profit(row) > profit(*best)) best = row;
        }
        SCOPED_TRACE(testing::Message() << "plan " << i << ", Text" << planner::Number(box));
        const std::vector<Interval> runs = RunsOf(holds, values);
        EXPECT_EQ(planner::WhereHolds(sweep.rows, condition), runs);
        const auto found = planner::FindBest(sweep.rows, condition, Figure::NetProfit, Extreme::Largest);
        ASSERT_EQ(found.has_value(), best.has_value());
        if (best) {
            EXPECT_EQ(found->row, *best);
        }
        pieces += runs.size() > 1 ? 1 : 0;
    }
    EXPECT_GT(pieces, 0);  // some sweeps hold in more than one piece
}

INSTANTIATE_TEST_SUITE_P(Separators, WhereHoldsProperty, testing::Values(".", ","), trial_test::SeparatorName);

}  // namespace
}  // namespace planner
