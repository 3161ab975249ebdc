// The projection of several periods: each period the carry of the one
// before, every figure its own report's, the estimate on the period's own
// net profit, and where it stops or first breaks a limit.
#include <gtest/gtest.h>

#include <string>

#include "planner/season/projection.h"
#include "planner/trial/condition.h"
#include "planner/trial/grid.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using planner::Figure;
using trial_test::SeasonExample;
using trial_test::With;

TEST(Project, CarriesEachPeriodFromTheOneBeforeAndEstimatesOnItsOwnProfit) {
    trial_test::RandomPlans plans(31);
    int whole = 0;
    for (int round = 0; round < 100; ++round) {
        const BoxTexts boxes = round == 0 ? SeasonExample() : plans.Next();
        const planner::Projection projection = planner::Project(boxes, 4, ",");
        ASSERT_FALSE(projection.periods.empty());
        EXPECT_EQ(projection.periods[0].boxes, boxes);
        for (std::size_t k = 0; k < projection.periods.size(); ++k) {
            const planner::ProjectedPeriod& period = projection.periods[k];
            SCOPED_TRACE(testing::Message() << "round " << round << ", period " << k);
            // Its report is that of its boxes; its estimate that of its boxes
            // with the expected net profit its own.
            const planner::Evaluation typed = planner::EvaluateVariant(period.boxes, ",");
            EXPECT_EQ(period.evaluation.figures, typed.figures);
            if (!typed.fault) {
                const BoxTexts own =
                    With(period.boxes, Box::ExpectedNetProfit, planner::AsBoxText(typed.Text(Figure::NetProfit), ","));
                EXPECT_EQ(period.evaluation.rating, planner::EvaluateVariant(own, ",").rating);
            }
            if (k + 1 < projection.periods.size()) {
                EXPECT_EQ(projection.periods[k + 1].boxes, planner::CarryPeriod(period.boxes, {}, ",").next);
            }
        }
        if (projection.faulted) {
            EXPECT_EQ(*projection.faulted, projection.periods.size() - 1) << "a fault ends the projection";
        } else {
            EXPECT_EQ(projection.periods.size(), 4u);
            ++whole;
        }
    }
    EXPECT_GT(whole, 10);
}

TEST(Project, OfTheWorkedExampleEstimatesTheFirstPeriodOnItsNetProfitNotTheTypedOne) {
    const planner::Projection projection = planner::Project(SeasonExample(), 2, ".");
    ASSERT_EQ(projection.periods.size(), 2u);
    // ((7577 + 7000) / 1000) / (3 + 1) × 50 + 40 = 222.2125: 222; the typed 500 would give 134.
    EXPECT_EQ(projection.periods[0].evaluation.rating, "222");
    EXPECT_EQ(projection.periods[1].boxes[planner::Number(Box::PeriodNumber)], "4");
    EXPECT_EQ(projection.periods[1].openingDifference, "1");
}

TEST(Project, StopsAtAReportThatFaultsAndNamesThePeriod) {
    const planner::Projection projection = planner::Project(With(SeasonExample(), Box::Firms, "0"), 5, ".");
    ASSERT_EQ(projection.periods.size(), 1u);
    EXPECT_EQ(projection.faulted, 0u);
    EXPECT_TRUE(projection.periods[0].evaluation.fault.has_value());
}

TEST(Project, StopsWhereThePeriodNumberCannotBeCarried) {
    const planner::Projection projection =
        planner::Project(With(SeasonExample(), Box::PeriodNumber, "&H123456789"), 3, ".");
    ASSERT_EQ(projection.periods.size(), 1u);
    EXPECT_EQ(projection.faulted, 0u);
    EXPECT_EQ(projection.numberFault, numeric::FaultKind::Overflow);
}

TEST(Project, GoesOnPastAnEstimateThatFaults) {
    // No period zero profit: every estimate divides by zero; the reports run on.
    const planner::Projection projection = planner::Project(With(SeasonExample(), Box::PeriodZeroProfit, ""), 3, ".");
    EXPECT_EQ(projection.periods.size(), 3u);
    EXPECT_EQ(projection.faulted, std::nullopt);
    EXPECT_TRUE(projection.periods[2].evaluation.ratingFault.has_value());
}

TEST(Project, NamesTheFirstPeriodOverTheLoanLimitAndBeyondStock) {
    const planner::Projection over = planner::Project(With(SeasonExample(), Box::Loans, "12410.5"), 2, ".");
    EXPECT_EQ(over.firstOverLimit, 0u);
    const planner::Projection within = planner::Project(SeasonExample(), 3, ".");
    EXPECT_EQ(within.firstOverLimit, std::nullopt);
    // 690 of 100 stored and 600 made leaves 10 for the next period, whose
    // 10 and 600 fall short of 690.
    const planner::Projection beyond = planner::Project(With(SeasonExample(), Box::ExpectedSales, "690"), 3, ".");
    EXPECT_EQ(beyond.firstBeyondStock, 1u);
}

}  // namespace

namespace {

// The period n out of the boxes by hand: the carry n − 1 times, each
// period's report fresh; the first period over the limit and the one the
// carrying stopped at, 1 for the boxes themselves.
struct ByHand {
    BoxTexts boxes{};  // of the last period
    planner::Evaluation last;
    std::size_t overLimit = 0, ended = 0;
};

ByHand CarriedByHand(BoxTexts boxes, std::size_t n, const char* separator) {
    ByHand hand;
    for (std::size_t period = 1;; ++period) {
        hand.boxes = boxes;
        hand.last = planner::EvaluateVariant(boxes, separator);
        if (hand.last.loanLimitExceeded && hand.overLimit == 0) hand.overLimit = period;
        if (hand.last.fault) {
            hand.ended = period;
            return hand;
        }
        if (period == n) return hand;
        const planner::Carry carry = planner::CarryPeriod(boxes, {}, separator);
        if (!carry.Carried()) {
            hand.ended = period;
            return hand;
        }
        boxes = carry.next;
    }
}

// PeriodsOut against the carry done by hand on made-up plans, in both
// locales: the figures of the n-th period's own report, the estimate on
// that period's own net profit (for 1, on the one typed, as a sweep
// shows it), the period the loans first broke the ceiling, and the period
// a fault ended it at, after which no condition holds. An evaluation of
// the open period instead of the last, an estimate on the typed profit
// further out, a period counted from 0 or a stop taken for a whole
// projection each shows here.
class PeriodsOutProperty : public testing::TestWithParam<const char*> {};

TEST_P(PeriodsOutProperty, IsTheNthPeriodOfTheCarryDoneByHand) {
    const char* separator = GetParam();
    trial_test::RandomPlans plans(2025);
    int ended = 0, over = 0;
    for (int round = 0; round < 60; ++round) {
        const BoxTexts boxes = round == 0 ? SeasonExample() : plans.Next();
        for (const std::size_t n : {std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << n << " periods out");
            const planner::Evaluation out = planner::PeriodsOut(n, separator)(boxes);
            const ByHand hand = CarriedByHand(boxes, n, separator);
            EXPECT_EQ(out.figures, hand.last.figures);
            EXPECT_EQ(out.Text(Figure::LoanHeadroom), hand.last.Text(Figure::LoanHeadroom));
            EXPECT_EQ(out.overLimitOnTheWay, n == 1 ? 0 : hand.overLimit);
            EXPECT_EQ(out.endedAt, n == 1 ? 0 : hand.ended);
            if (n == 1) {
                EXPECT_EQ(out.rating, hand.last.rating);
            } else if (!hand.last.fault) {
                const BoxTexts own = With(hand.boxes, Box::ExpectedNetProfit,
                                          planner::AsBoxText(hand.last.Text(Figure::NetProfit), separator));
                EXPECT_EQ(out.rating, planner::EvaluateVariant(own, separator).rating);
            }
            if (out.endedAt != 0) {
                EXPECT_FALSE(planner::Holds(out, planner::Condition{}));
                ++ended;
            }
            over += out.overLimitOnTheWay != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(ended, 0);
    EXPECT_GT(over, 0);
}

INSTANTIATE_TEST_SUITE_P(Separators, PeriodsOutProperty, testing::Values(".", ","), trial_test::SeparatorName);

// A table of two boxes three periods out: each cell the third period of
// the carry done by hand with both values written in, on two threads; a
// cell whose projection stopped meets no condition.
TEST(PeriodsOutGrid, EachCellIsTheNthPeriodOfItsBoxesCarriedByHand) {
    const planner::GridPlanning planning =
        planner::PlanGrid({{Box::Production, 0, 1000, planner::SweepSpacing::Step, 250},
                           {Box::Firms, 0, 6, planner::SweepSpacing::Step, 3}});
    ASSERT_EQ(planning.problem, planner::GridProblem::None);
    const Figure figures[] = {Figure::NetProfit, Figure::LoanHeadroom};
    const planner::Grid grid =
        planner::RunGrid(planning.plan, SeasonExample(), ",", figures, nullptr, 2, planner::PeriodsOut(3, ","));
    int stopped = 0;
    for (std::size_t r = 0; r < grid.rows(); ++r) {
        for (std::size_t c = 0; c < grid.columns(); ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << r << ", " << c);
            const ByHand hand = CarriedByHand(grid.BoxesAt(r, c), 3, ",");
            EXPECT_EQ(grid.FigureText(r, c, 0), hand.last.Text(Figure::NetProfit));
            EXPECT_EQ(grid.FigureText(r, c, 1), hand.last.Text(Figure::LoanHeadroom));
            EXPECT_EQ(grid.Cell(r, c).endedAt, hand.ended);
            EXPECT_EQ(grid.Cell(r, c).overLimitOnTheWay, hand.overLimit);
            if (hand.ended != 0) {
                EXPECT_FALSE(grid.Holds(r, c, planner::Condition{}));
                ++stopped;
            }
        }
    }
    // No firms in the league divides by zero in the first period.
    EXPECT_EQ(stopped, 5);
}

}  // namespace
