// The rating estimate on a sheet: (expected net profit + accumulated
// profit) / period-zero profit / (period + 1) x 50 + 40, rounded.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#ifdef ZOLVENT_THROWS_COUNTED
#include "common/thrown/thrown.h"
#endif
#include "planner/sheet/sheet.h"
#include "planner/sheet/tests/readable_names.h"
#include "planner/sheet/tests/worked_example.h"

namespace {

using numeric::FaultKind;
using planner::Box;
using planner::Caption;
using planner::Figure;
using planner::RatingRun;
using planner::RatingTexts;
using planner::Sheet;

struct RatingCase {
    const char* what;
    RatingTexts typed;
    const char* shown;  // Label109
};

void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.what; }

using common::NameOf;

RatingRun Estimate(Sheet& sheet, const RatingTexts& typed) {
    sheet.Text(Box::AccumulatedProfit) = typed.accumulated;
    sheet.Text(Box::PeriodZeroProfit) = typed.periodZero;
    sheet.Text(Box::ExpectedNetProfit) = typed.expectedNet;
    sheet.Text(Box::PeriodNumber) = typed.period;
    return planner::RunRatingEstimate(sheet);
}

class RatingEstimate : public testing::TestWithParam<RatingCase> {};

TEST_P(RatingEstimate, Shows) {
    const RatingCase& c = GetParam();
    Sheet sheet;
    const RatingRun run = Estimate(sheet, c.typed);
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_TRUE(run.unreached.empty());
    ASSERT_EQ(run.written.size(), 1u);
    EXPECT_EQ(run.written[0].figure, Figure::RatingEstimate);
    EXPECT_EQ(run.written[0].text, c.shown);
    EXPECT_EQ(sheet.Shown(Figure::RatingEstimate), c.shown);
    EXPECT_EQ(std::to_string(sheet.values.RifValue), c.shown);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingEstimate,
    testing::Values(RatingCase{"profit as in period zero in period zero", {"1000", "1000", "0", "0"}, "90"},
                    // Each of the four boxes moves the estimate its own way.
                    RatingCase{"profit as in period zero in period one", {"1000", "1000", "", "1"}, "65"},
                    RatingCase{"expected profit counts with the accumulated", {"500", "1000", "700", "2"}, "60"},
                    RatingCase{"three quarters rounds to 78", {"3", "4", "", ""}, "78"},
                    // 52.5 to the even 52.
                    RatingCase{"a quarter rounds the half to even", {"1", "4", "", ""}, "52"},
                    RatingCase{"a loss below 40", {"-1000", "1000", "0", "0"}, "-10"},
                    // The box reads "." only: "1,5" is 1.
                    RatingCase{"a decimal comma ends the number", {"1,5", "4", "", ""}, "52"}),
    NameOf<RatingCase>);
// clang-format on

TEST(RatingEstimateSheet, ReadsTheBoxesTheSameWithACommaSeparator) {
    Sheet sheet;
    sheet.separator = ",";
    const RatingRun run = Estimate(sheet, {"1.5", "4", "", ""});
    EXPECT_FALSE(run.fault.has_value());
    EXPECT_EQ(sheet.Shown(Figure::RatingEstimate), "59");  // 1.5 / 4 x 50 + 40 = 58.75
}

TEST(RatingEstimateSheet, LeavesTheReportAlone) {
    Sheet sheet;
    sheet.Shown(Figure::Revenue) = "32500";
    sheet.values.ProfitTax = 1894;
    Estimate(sheet, planner::kWorkedExampleRating);
    EXPECT_EQ(sheet.Shown(Figure::Revenue), "32500");
    EXPECT_EQ(sheet.values.ProfitTax, 1894);
}

struct RatingFaultCase {
    const char* what;
    RatingTexts typed;
    FaultKind kind;
    std::vector<Box> boxes;
    bool read = false;  // the reader's fault: a box beyond the double range
};

void PrintTo(const RatingFaultCase& c, std::ostream* os) { *os << c.what; }

const std::vector<Box> kAllFour = {Box::AccumulatedProfit, Box::PeriodZeroProfit, Box::ExpectedNetProfit,
                                   Box::PeriodNumber};

class RatingEstimateFaults : public testing::TestWithParam<RatingFaultCase> {};

TEST_P(RatingEstimateFaults, EmptyTheEstimateAndKeepTheValue) {
    const RatingFaultCase& c = GetParam();
    Sheet sheet;
    Estimate(sheet, planner::kWorkedExampleRating);
    ASSERT_EQ(sheet.Shown(Figure::RatingEstimate), "90");

    const RatingRun run = Estimate(sheet, c.typed);

    ASSERT_TRUE(run.fault.has_value());
    EXPECT_EQ(run.fault->kind, c.kind);
    EXPECT_EQ(run.fault->line, Caption::RatingTitle);
    EXPECT_EQ(run.fault->step, 0);
    EXPECT_EQ(run.fault->boxes, c.boxes);
    EXPECT_TRUE(run.written.empty());
    EXPECT_EQ(run.unreached, std::vector<Figure>{Figure::RatingEstimate});
    EXPECT_EQ(sheet.Shown(Figure::RatingEstimate), "");
    EXPECT_EQ(sheet.values.RifValue, 90);
    EXPECT_EQ(sheet.Text(Box::AccumulatedProfit), c.typed.accumulated);
    EXPECT_EQ(sheet.Text(Box::PeriodZeroProfit), c.typed.periodZero);
    EXPECT_EQ(sheet.Text(Box::ExpectedNetProfit), c.typed.expectedNet);
    EXPECT_EQ(sheet.Text(Box::PeriodNumber), c.typed.period);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingEstimateFaults,
    testing::Values(
        RatingFaultCase{"every box empty is nought over nought", {"", "", "", ""}, FaultKind::Overflow, kAllFour},
        // A division by zero names the divisor's boxes first.
        RatingFaultCase{"no period zero profit", {"100", "", "", ""}, FaultKind::DivisionByZero,
                        {Box::PeriodZeroProfit, Box::AccumulatedProfit, Box::ExpectedNetProfit, Box::PeriodNumber}},
        RatingFaultCase{"period minus one", {"100", "5", "", "-1"}, FaultKind::DivisionByZero,
                        {Box::PeriodNumber, Box::AccumulatedProfit, Box::PeriodZeroProfit, Box::ExpectedNetProfit}},
        RatingFaultCase{"nothing in period minus one", {"0", "5", "", "-1"}, FaultKind::Overflow, kAllFour},
        RatingFaultCase{"an estimate beyond 32 bits", {"1e10", "1", "", ""}, FaultKind::Overflow, kAllFour},
        RatingFaultCase{"an estimate beyond the double range", {"1", "1e-308", "", ""}, FaultKind::Overflow, kAllFour},
        // Reading the period faults: no other box went into it.
        RatingFaultCase{"a period beyond the double range", {"1", "1", "", "1e999"}, FaultKind::Overflow,
                        {Box::PeriodNumber}, true}),
    NameOf<RatingFaultCase>);
// clang-format on

#ifdef ZOLVENT_THROWS_COUNTED
// The estimate's own faults, of its expression and of its rounding, are
// found as values: a sweep whose rows all fault there unwinds nothing. A
// box beyond the double range is the reader's fault, raised deep in the
// reader and caught where the box is read, once for a sweep's boxes read
// ahead.
TEST_P(RatingEstimateFaults, AreFoundWithoutThrowing) {
    const RatingFaultCase& c = GetParam();
    if (c.read) GTEST_SKIP() << "the reader's fault";
    Sheet sheet;
    const std::size_t before = common::ThrownSoFar();
    const RatingRun run = Estimate(sheet, c.typed);
    EXPECT_EQ(common::ThrownSoFar() - before, 0u);
    ASSERT_TRUE(run.fault.has_value());
    EXPECT_EQ(run.fault->kind, c.kind);
}

// The count sees a fault that is raised: the report's, of no firms.
TEST(RatingEstimateSheet, TheThrowsOfARaisedFaultAreCounted) {
    Sheet sheet;
    const std::size_t before = common::ThrownSoFar();
    ASSERT_TRUE(planner::RunPeriodReport(sheet).fault.has_value());
    EXPECT_GT(common::ThrownSoFar() - before, 0u);
}
#endif

}  // namespace
