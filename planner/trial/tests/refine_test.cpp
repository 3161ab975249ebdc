// Exact boundaries and goal seek on the report itself: bisection to the
// precision in either direction, the ends of a sweep's intervals refined so
// that each holds and the value one precision further out does not, and a
// target met at its smallest or largest value, missed with the closest
// figure, or jumped over.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/number_text.h"
#include "planner/trial/refine.h"
#include "planner/trial/tests/trial_test_support.h"

// Inside the planner's namespace, so that its names need no using list.
namespace planner {
namespace {

using trial_test::With;
using trial_test::WorkedExample;

TEST(Bisect, FindsTheLastValueThatHoldsOnThePrecisionsGridInEitherDirection) {
    const auto below = [](double limit) { return [limit](double v) { return v < limit; }; };
    EXPECT_EQ(planner::Bisect(0, 100, 1, below(57.3)), 57);
    EXPECT_EQ(planner::Bisect(0, 100, 0.25, below(57.3)), 57.25);
    EXPECT_EQ(planner::Bisect(100, 0, 1, [](double v) { return v > 42.5; }), 43);
    // The failing end itself bounds the search: 99 holds, 100 is where it fails.
    EXPECT_EQ(planner::Bisect(0, 100, 7, below(100)), 98);
    EXPECT_EQ(planner::Bisect(5, 5, 1, below(10)), 5);
    EXPECT_EQ(planner::Bisect(1e20, 2e20, 1e-3, below(1.5e20)), 1e20) << "a precision that moves nothing";
    EXPECT_EQ(planner::Bisect(3, 9, 0, below(5)), 3);
}

TEST(DefaultPrecision, IsOneForWholeValuesAndAThousandthOfTheStepElse) {
    EXPECT_EQ(planner::DefaultPrecision({Box::Production, 0, 25, 1000, 41, true}), 1.0);
    EXPECT_EQ(planner::DefaultPrecision({Box::Price, 40, 0.5, 60, 41, true}), 0.0005);
    EXPECT_EQ(planner::DefaultPrecision({Box::Price, 0.5, 1, 10.5, 11, true}), 0.001);
}

double NumberOf(const planner::Evaluation& evaluation, Figure figure) {
    return numeric::ParseCaption(evaluation.Text(figure), evaluation.separator);
}

// The plan whose loans stay within the ceiling in two pieces of production.
TEST(RefineIntervals, EachEndHoldsAndTheValueOnePrecisionFurtherOutDoesNot) {
    const BoxTexts base = trial_test::LoanCeilingPlan();
    const planner::SweepPlanning planning =
        planner::PlanSweep({Box::Production, 0, 1000, planner::SweepSpacing::Step, 25});
    ASSERT_EQ(planning.problem, planner::SweepProblem::None);
    const planner::Sweep sweep = planner::RunSweep(planning.plan, base, ".");
    const planner::Condition within{planner::ConditionKind::WithinLoanLimit};
    const std::vector<planner::Interval> intervals = planner::WhereHolds(sweep.rows, within);
    ASSERT_EQ(intervals.size(), 2u);
    const planner::Evaluate evaluate = planner::ThisPeriod(".");
    const std::vector<planner::RefinedInterval> refined =
        planner::RefineIntervals(sweep, intervals, base, within, 1, evaluate);
    ASSERT_EQ(refined.size(), 2u);
    const auto holds = [&](double value) {
        return planner::Holds(evaluate(With(base, Box::Production, planner::SweepValueText(value))), within);
    };
    EXPECT_FALSE(refined[0].firstRefined) << "the first row has no neighbour before it";
    EXPECT_EQ(refined[0].first, 0);
    for (const planner::RefinedInterval& interval : refined) {
        SCOPED_TRACE(testing::Message() << interval.first << " to " << interval.last);
        EXPECT_TRUE(holds(interval.first));
        EXPECT_TRUE(holds(interval.last));
        if (interval.firstRefined) {
            EXPECT_FALSE(holds(interval.first - 1));
        }
        if (interval.lastRefined) {
            EXPECT_FALSE(holds(interval.last + 1));
        }
    }
    EXPECT_GT(refined[0].last, 50) << "refined beyond the grid's row";
    EXPECT_LT(refined[0].last, 75);
    EXPECT_LT(refined[1].first, 725);
    EXPECT_GT(refined[1].last, 825);
}

planner::SeekRequest Production(planner::Relation relation, double target, bool largest = false) {
    return planner::SeekRequest{Box::Production, Figure::NetProfit, relation, target, 0, 1000, 1, largest};
}

TEST(Seek, FindsTheSmallestAndTheLargestValueThatMeetsTheTarget) {
    const BoxTexts base = WorkedExample();
    const planner::Evaluate evaluate = planner::ThisPeriod(".");
    const auto profitAt = [&](double production) {
        return NumberOf(evaluate(With(base, Box::Production, planner::SweepValueText(production))), Figure::NetProfit);
    };
    const planner::SeekResult least = planner::Seek(Production(planner::Relation::AtLeast, 7000), base, evaluate);
    ASSERT_EQ(least.kind, planner::SeekResult::Kind::Found);
    EXPECT_GE(profitAt(least.found.value), 7000);
    EXPECT_LT(profitAt(least.found.value - 1), 7000);
    EXPECT_EQ(
        least.found.figure,
        evaluate(With(base, Box::Production, planner::SweepValueText(least.found.value))).Text(Figure::NetProfit));
    const planner::SeekResult most = planner::Seek(Production(planner::Relation::AtLeast, 7000, true), base, evaluate);
    ASSERT_EQ(most.kind, planner::SeekResult::Kind::Found);
    EXPECT_GE(profitAt(most.found.value), 7000);
    if (most.found.value < 1000) {
        EXPECT_LT(profitAt(most.found.value + 1), 7000);
    }
    EXPECT_GE(most.found.value, least.found.value);
}

TEST(Seek, SaysWhereTheTargetIsMetNowhereWithTheClosestTheFigureCame) {
    const BoxTexts base = WorkedExample();
    const planner::Evaluate evaluate = planner::ThisPeriod(".");
    const planner::SeekResult none = planner::Seek(Production(planner::Relation::AtLeast, 1e9), base, evaluate);
    EXPECT_EQ(none.kind, planner::SeekResult::Kind::Nowhere);
    EXPECT_FALSE(none.closest.figure.empty());
    // No value of the range gives more profit than the closest.
    for (double production : {0.0, 250.0, 500.0, 750.0, 1000.0}) {
        EXPECT_LE(
            NumberOf(evaluate(With(base, Box::Production, planner::SweepValueText(production))), Figure::NetProfit),
            std::stod(none.closest.figure));
    }
}

TEST(Seek, SaysWhereAFigureJumpsOverATargetNoValueGivesExactly) {
    const BoxTexts base = WorkedExample();
    const planner::Evaluate evaluate = planner::ThisPeriod(".");
    const auto profitAt = [&](double production) {
        return NumberOf(evaluate(With(base, Box::Production, planner::SweepValueText(production))), Figure::NetProfit);
    };
    // Whole units of production move the whole-numbered profit by more than
    // one: a target between two neighbours' profits is met by no value.
    const double at600 = profitAt(600), at601 = profitAt(601);
    ASSERT_GT(std::abs(at601 - at600), 1.0);
    const double between = std::floor((at600 + at601) / 2) + 0.5;
    const planner::SeekResult jumped = planner::Seek(Production(planner::Relation::Equal, between), base, evaluate);
    ASSERT_EQ(jumped.kind, planner::SeekResult::Kind::NoExactValue);
    EXPECT_LT(std::stod(jumped.below.figure), between);
    EXPECT_GT(std::stod(jumped.above.figure), between);
    EXPECT_EQ(std::abs(jumped.above.value - jumped.below.value), 1.0);
    const planner::SeekResult exact = planner::Seek(Production(planner::Relation::Equal, at600), base, evaluate);
    ASSERT_EQ(exact.kind, planner::SeekResult::Kind::Found);
    EXPECT_EQ(profitAt(exact.found.value), at600);
}

}  // namespace
}  // namespace planner
