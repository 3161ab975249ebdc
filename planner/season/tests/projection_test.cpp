// The projection of several periods: each period the carry of the one
// before, every figure its own report's, the estimate on the period's own
// net profit, and where it stops or first breaks a limit.
#include <gtest/gtest.h>

#include <string>

#include "planner/season/projection.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using planner::Figure;
using trial_test::With;
using trial_test::WorkedExample;

BoxTexts Example() { return With(With(WorkedExample(), Box::PeriodNumber, "3"), Box::PeriodZeroProfit, "1000"); }

TEST(Project, CarriesEachPeriodFromTheOneBeforeAndEstimatesOnItsOwnProfit) {
    trial_test::RandomPlans plans(31);
    int whole = 0;
    for (int round = 0; round < 100; ++round) {
        const BoxTexts boxes = round == 0 ? Example() : plans.Next();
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
    const planner::Projection projection = planner::Project(Example(), 2, ".");
    ASSERT_EQ(projection.periods.size(), 2u);
    // ((7577 + 7000) / 1000) / (3 + 1) × 50 + 40 = 222.2125: 222; the typed 500 would give 134.
    EXPECT_EQ(projection.periods[0].evaluation.rating, "222");
    EXPECT_EQ(projection.periods[1].boxes[planner::Number(Box::PeriodNumber)], "4");
    EXPECT_EQ(projection.periods[1].openingDifference, "1");
}

TEST(Project, StopsAtAReportThatFaultsAndNamesThePeriod) {
    const planner::Projection projection = planner::Project(With(Example(), Box::Firms, "0"), 5, ".");
    ASSERT_EQ(projection.periods.size(), 1u);
    EXPECT_EQ(projection.faulted, 0u);
    EXPECT_TRUE(projection.periods[0].evaluation.fault.has_value());
}

TEST(Project, StopsWhereThePeriodNumberCannotBeCarried) {
    const planner::Projection projection = planner::Project(With(Example(), Box::PeriodNumber, "&H123456789"), 3, ".");
    ASSERT_EQ(projection.periods.size(), 1u);
    EXPECT_EQ(projection.faulted, 0u);
    EXPECT_EQ(projection.numberFault, numeric::FaultKind::Overflow);
}

TEST(Project, GoesOnPastAnEstimateThatFaults) {
    // No period zero profit: every estimate divides by zero; the reports run on.
    const planner::Projection projection = planner::Project(With(Example(), Box::PeriodZeroProfit, ""), 3, ".");
    EXPECT_EQ(projection.periods.size(), 3u);
    EXPECT_EQ(projection.faulted, std::nullopt);
    EXPECT_TRUE(projection.periods[2].evaluation.ratingFault.has_value());
}

TEST(Project, NamesTheFirstPeriodOverTheLoanLimitAndBeyondStock) {
    const planner::Projection over = planner::Project(With(Example(), Box::Loans, "12410.5"), 2, ".");
    EXPECT_EQ(over.firstOverLimit, 0u);
    const planner::Projection within = planner::Project(Example(), 3, ".");
    EXPECT_EQ(within.firstOverLimit, std::nullopt);
    // 690 of 100 stored and 600 made leaves 10 for the next period, whose
    // 10 and 600 fall short of 690.
    const planner::Projection beyond = planner::Project(With(Example(), Box::ExpectedSales, "690"), 3, ".");
    EXPECT_EQ(beyond.firstBeyondStock, 1u);
}

}  // namespace
