// «Найти» over a table of two boxes: the cell it finds is the best of the
// rows' sweeps as FindBest finds it in each, the first among equals, under
// each condition and either extreme; a cancelled table's cells left
// uncomputed take no part.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "planner/trial/decimal.h"
#include "planner/trial/grid_best.h"
#include "trial_test_support.h"

// Inside the planner's namespace, so that its names need no using list.
namespace planner {
namespace {

// The best cell found from the sweeps of the table's rows: the best of
// each row by FindBest, and of those the strictly better one first.
std::optional<planner::GridBest> BestOfRowSweeps(const std::vector<planner::Sweep>& sweeps, const Condition& within,
                                                 Figure figure, Extreme extreme, std::string_view separator) {
    std::optional<planner::GridBest> best;
    for (std::size_t row = 0; row < sweeps.size(); ++row) {
        const std::optional<planner::Best> found = planner::FindBest(sweeps[row].rows, within, figure, extreme);
        if (!found) continue;
        const auto number = planner::ReadDecimal(found->text, separator);
        const auto bestNumber = best ? planner::ReadDecimal(best->text, separator) : std::nullopt;
        if (!bestNumber ||
            (extreme == Extreme::Largest ? Compare(*number, *bestNumber) > 0 : Compare(*number, *bestNumber) < 0)) {
            best = planner::GridBest{row, found->row, found->text};
        }
    }
    return best;
}

TEST(GridBest, IsTheBestOfTheRowsSweepsFirstAmongEquals) {
    trial_test::RandomPlans plans(2512);
    const Condition conditions[] = {
        {ConditionKind::None},
        {ConditionKind::WithinLoanLimit},
        {ConditionKind::AtLeast, Figure::NetProfit, 0},
        {ConditionKind::AtMost, Figure::Loans, 5000},
    };
    int found = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        const BoxTexts base = round < 4 ? trial_test::WorkedExample() : plans.Next();
        const std::string separator = round % 2 == 0 ? "," : ".";
        // Production and the price: a profit that rises and falls, so that
        // the best is inside the table; a price in whole tens makes equal
        // figures in a row where production is zero.
        const planner::GridPlanning planning = planner::PlanGrid(
            {{Box::Production, 0, 1200, SweepSpacing::Step, 150}, {Box::Price, 0, 90, SweepSpacing::Step, 15}});
        ASSERT_EQ(planning.problem, planner::GridProblem::None);
        const Figure figures[] = {Figure::NetProfit, Figure::Loans};
        const planner::Grid grid = planner::RunGrid(planning.plan, base, separator, figures);
        const planner::GridPlan& plan = planning.plan;
        std::vector<planner::Sweep> sweeps;
        for (std::size_t row = 0; row < plan.rows.count; ++row) {
            const BoxTexts rowBase =
                trial_test::With(base, plan.rows.box, planner::SweepValueText(planner::SweepValue(plan.rows, row)));
            sweeps.push_back(planner::RunSweep(plan.columns, rowBase, separator, 1));
        }
        for (const Condition& condition : conditions) {
            const bool holdsAnywhere = std::any_of(sweeps.begin(), sweeps.end(), [&](const planner::Sweep& sweep) {
                return !planner::WhereHolds(sweep.rows, condition).empty();
            });
            EXPECT_EQ(planner::HoldsAnywhere(grid, condition), holdsAnywhere);
            for (const Extreme extreme : {Extreme::Largest, Extreme::Smallest}) {
                for (std::size_t k = 0; k < 2; ++k) {
                    const auto expected = BestOfRowSweeps(sweeps, condition, figures[k], extreme, separator);
                    EXPECT_EQ(planner::FindBestCell(grid, k, condition, extreme), expected);
                    found += expected.has_value();
                }
            }
        }
    }
    EXPECT_GT(found, 100) << "most tables have a best cell";
}

// A cancel on one thread leaves the cells after the first few uncomputed:
// a cell left holds no condition, the loans' or none included, and is
// never the best, even where the whole table's best would be there.
TEST(GridBest, TakesNoCellACancelLeft) {
    const planner::GridPlanning planning = planner::PlanGrid(
        {{Box::Production, 0, 1000, SweepSpacing::Step, 100}, {Box::Price, 10, 100, SweepSpacing::Step, 10}});
    const Figure figures[] = {Figure::NetProfit};
    const BoxTexts base = trial_test::WorkedExample();
    const planner::Grid whole = planner::RunGrid(planning.plan, base, ".", figures, nullptr, 1);
    planner::GridProgress progress;
    progress.cancel = true;
    const planner::Grid cut = planner::RunGrid(planning.plan, base, ".", figures, &progress, 1);
    ASSERT_FALSE(cut.complete());
    // The highest profit of the cells computed, read from their texts.
    double highest = -1e300;
    std::size_t computed = 0;
    for (std::size_t row = 0; row < cut.rows(); ++row) {
        for (std::size_t column = 0; column < cut.columns(); ++column) {
            if (!cut.Cell(row, column).computed) continue;
            ++computed;
            const std::string_view text = cut.FigureText(row, column, 0);
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            highest = std::max(highest, value);
        }
    }
    ASSERT_GT(computed, 0u);
    ASSERT_LT(computed, cut.rows() * cut.columns());
    const std::optional<planner::GridBest> best = planner::FindBestCell(cut, 0, {}, Extreme::Largest);
    ASSERT_TRUE(best.has_value());
    EXPECT_TRUE(cut.Cell(best->row, best->column).computed);
    // Above every computed cell: met only where the cut table has nothing.
    const Condition above{ConditionKind::AtLeast, Figure::NetProfit, highest + 1};
    ASSERT_TRUE(planner::HoldsAnywhere(whole, above)) << "the whole table's best is among the cells left";
    EXPECT_FALSE(planner::HoldsAnywhere(cut, above));
    EXPECT_EQ(planner::FindBestCell(cut, 0, above, Extreme::Largest), std::nullopt);
    // Nor does a cell left count as a report without a fault.
    planner::GridProgress none;
    none.cancel = true;
    const planner::GridPlanning one = planner::PlanGrid(
        {{Box::Production, 0, 1000, SweepSpacing::Step, 10}, {Box::Firms, 0, 0, SweepSpacing::Step, 1}});
    const BoxTexts faulting = trial_test::With(base, Box::Firms, "0");
    const planner::Grid faults = planner::RunGrid(one.plan, faulting, ".", figures, &none, 1);
    ASSERT_FALSE(faults.complete());
    EXPECT_FALSE(planner::HoldsAnywhere(faults, {})) << "no firms fault every computed cell";
}

}  // namespace
}  // namespace planner
