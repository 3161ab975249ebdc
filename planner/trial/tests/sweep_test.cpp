// Sweeps of one box: the requests refused and why, the values swept and
// their texts, and every row as the report of its boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/case_names/case_names.h"
#include "numeric/number_text.h"
#include "planner/trial/sweep.h"
#include "trial_test_support.h"
#ifdef ZOLVENT_THROWS_COUNTED
#include "common/thrown/thrown.h"
#endif

namespace {

using planner::Box;
using planner::BoxTexts;
using planner::PlanSweep;
using planner::SweepProblem;
using planner::SweepRequest;
using planner::SweepSpacing;

SweepRequest ByStep(double first, double last, double step, Box box = Box::Production) {
    return SweepRequest{box, first, last, SweepSpacing::Step, step, 0};
}

SweepRequest ByCount(double first, double last, std::size_t count) {
    return SweepRequest{Box::Production, first, last, SweepSpacing::Count, 0.0, count};
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct PlanningCase {
    const char* what;
    SweepRequest request;
    SweepProblem problem;
    std::size_t count;  // where there is no problem
};

void PrintTo(const PlanningCase& c, std::ostream* os) { *os << c.what; }

class SweepPlanning : public testing::TestWithParam<PlanningCase> {};

TEST_P(SweepPlanning, RefusesWithTheReasonOrCountsTheValues) {
    const PlanningCase& c = GetParam();
    const planner::SweepPlanning planning = PlanSweep(c.request);
    EXPECT_EQ(planning.problem, c.problem);
    if (c.problem == SweepProblem::None) {
        EXPECT_EQ(planning.plan.count, c.count);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepPlanning,
    testing::Values(
        PlanningCase{"steps of 25 up to 1000", ByStep(0, 1000, 25), SweepProblem::None, 41},
        PlanningCase{"one value", ByStep(5, 5, 1), SweepProblem::None, 1},
        PlanningCase{"the most values", ByStep(1, 10000, 1), SweepProblem::None, 10000},
        PlanningCase{"one value too many", ByStep(0, 10000, 1), SweepProblem::TooManyValues, 0},
        PlanningCase{"a step of zero", ByStep(0, 1000, 0), SweepProblem::ZeroStep, 0},
        PlanningCase{"a step away from the last value", ByStep(0, 1000, -25), SweepProblem::StepAwayFromLast, 0},
        PlanningCase{"a step down to a higher value", ByStep(1000, 0, 25), SweepProblem::StepAwayFromLast, 0},
        PlanningCase{"a first value not a number", ByStep(kNaN, 1000, 25), SweepProblem::NotFinite, 0},
        PlanningCase{"an infinite last value", ByStep(0, kInfinity, 25), SweepProblem::NotFinite, 0},
        PlanningCase{"an infinite step", ByStep(0, 1000, kInfinity), SweepProblem::NotFinite, 0},
        PlanningCase{"a step lost beside the values", ByStep(1e16, 1e16 + 20, 0.5), SweepProblem::StepTooFine, 0},
        // 2^53 - 1 + 0.5 rounds to 2^53, the last value: only the last two
        // rows have the same value.
        PlanningCase{"a step lost at the last pair of values", ByStep(9007199254740991, 9007199254740992, 0.5),
                     SweepProblem::StepTooFine, 0},
        PlanningCase{"a span beyond the double range", ByStep(-1e308, 1e308, 1e305), SweepProblem::NotFinite, 0},
        PlanningCase{"no box", ByStep(0, 1, 1, static_cast<Box>(0)), SweepProblem::NoSuchBox, 0},
        PlanningCase{"a box past the last", ByStep(0, 1, 1, static_cast<Box>(28)), SweepProblem::NoSuchBox, 0},
        PlanningCase{"a count", ByCount(0, 1000, 41), SweepProblem::None, 41},
        PlanningCase{"a count of one on one value", ByCount(7, 7, 1), SweepProblem::None, 1},
        PlanningCase{"a count of one over a span", ByCount(0, 1000, 1), SweepProblem::CountOfOneSpan, 0},
        PlanningCase{"a count of none", ByCount(0, 1000, 0), SweepProblem::CountBelowOne, 0},
        PlanningCase{"a count of two on one value", ByCount(7, 7, 2), SweepProblem::ZeroStep, 0},
        PlanningCase{"the largest count", ByCount(0, 1, 10000), SweepProblem::None, 10000},
        PlanningCase{"a count too large", ByCount(0, 1, 10001), SweepProblem::TooManyValues, 0}),
    common::NameOf<PlanningCase>);
// clang-format on

std::vector<double> Values(const SweepRequest& request) {
    const planner::SweepPlanning planning = PlanSweep(request);
    EXPECT_EQ(planning.problem, SweepProblem::None);
    std::vector<double> values;
    for (std::size_t i = 0; i < planning.plan.count; ++i) values.push_back(planner::SweepValue(planning.plan, i));
    return values;
}

// Value i is first + i × step: ten additions of 0.1 give 0.9999999999999999,
// ten times 0.1 is 1.
TEST(SweepValues, AreTheStepTimesTheRowNotARunningSum) {
    const std::vector<double> values = Values(ByStep(0, 2, 0.1));
    ASSERT_EQ(values.size(), 21u);
    EXPECT_EQ(values[10], 1.0);
    EXPECT_EQ(values[20], 2.0);
}

// 0.3 / 0.1 is 2.9999999999999996 steps: the last value is reached within
// the tolerance, and its row shows it as typed, not 3 × 0.1.
TEST(SweepValues, ReachTheLastValueWithinTheTolerance) {
    const std::vector<double> values = Values(ByStep(0, 0.3, 0.1));
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[3], 0.3);
    EXPECT_EQ(planner::SweepValueText(values[3]), "0.3");
}

// A span within the tolerance of no step at all reaches no last value: a
// sweep's first value is always the first asked for, and a last value
// other than it is never claimed as reached. Taking the zero steps as
// "reached" gave the one row the last value instead (0 to 1 by 1e308 gave
// a row at 1).
struct FirstValueCase {
    const char* what;
    SweepRequest request;
    double value;  // of the one row
    bool lastReached;
};

void PrintTo(const FirstValueCase& c, std::ostream* os) { *os << c.what; }

class SweepFirstValue : public testing::TestWithParam<FirstValueCase> {};

TEST_P(SweepFirstValue, IsTheOneRowOfASpanShorterThanTheStep) {
    const FirstValueCase& c = GetParam();
    const planner::SweepPlanning planning = PlanSweep(c.request);
    ASSERT_EQ(planning.problem, SweepProblem::None);
    EXPECT_EQ(Values(c.request), std::vector<double>{c.value});
    EXPECT_EQ(planning.plan.lastReached, c.lastReached);
    EXPECT_EQ(planning.plan.last, c.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepFirstValue,
    testing::Values(
        FirstValueCase{"zero to one by 1e308", ByStep(0, 1, 1e308), 0, false},
        FirstValueCase{"a span of exactly the tolerance", ByStep(0, 1e-9, 1), 0, false},
        FirstValueCase{"a span below the tolerance", ByStep(7, 7 + 1e-12, 1), 7, false},
        FirstValueCase{"a span down, by a step up beyond it", ByStep(3, 2, 1e300), 3, false},
        FirstValueCase{"one value, first and last equal", ByStep(5, 5, 1), 5, true}),
    common::NameOf<FirstValueCase>);
// clang-format on

TEST(SweepValues, StopAtTheLastWholeStepBeforeTheLastValue) {
    const planner::SweepPlanning planning = PlanSweep(ByStep(0, 1, 0.3));
    EXPECT_FALSE(planning.plan.lastReached);
    EXPECT_EQ(Values(ByStep(0, 1, 0.3)), (std::vector<double>{0, 0.3, 0.6, 3 * 0.3}));
    EXPECT_EQ(planning.plan.last, 3 * 0.3);
}

TEST(SweepValues, GoDownWithANegativeStep) {
    EXPECT_EQ(Values(ByStep(100, 0, -25)), (std::vector<double>{100, 75, 50, 25, 0}));
}

TEST(SweepValues, SpreadACountEvenlyFromTheFirstToTheLast) {
    EXPECT_EQ(Values(ByCount(0, 1, 4)), (std::vector<double>{0, 1.0 / 3, 2 * (1.0 / 3), 1}));
}

TEST(SweepValues, WriteNoNegativeZero) {
    const std::vector<double> values = Values(ByStep(-0.0, 0, 1));
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FALSE(std::signbit(values[0]));
    EXPECT_EQ(planner::SweepValueText(values[0]), "0");
}

// A negative zero typed as the first or the last value, or computed as
// -0 + 0 × step, is the zero the box shows as "0", never "-0", whether its
// row takes the last value as typed or a step from the first.
struct ZeroCase {
    const char* what;
    SweepRequest request;
    std::vector<std::string> texts;
};

void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.what; }

class SweepZeros : public testing::TestWithParam<ZeroCase> {};

TEST_P(SweepZeros, AreNeverNegative) {
    const ZeroCase& c = GetParam();
    std::vector<std::string> texts;
    for (const double value : Values(c.request)) texts.push_back(planner::SweepValueText(value));
    EXPECT_EQ(texts, c.texts);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SweepZeros,
    testing::Values(
        ZeroCase{"from minus zero down by one", ByStep(-0.0, -2, -1), {"0", "-1", "-2"}},
        ZeroCase{"from minus zero down, the last value not reached", ByStep(-0.0, -1.5, -1), {"0", "-1"}},
        ZeroCase{"up to minus zero", ByStep(-2, -0.0, 1), {"-2", "-1", "0"}},
        ZeroCase{"minus zero alone, down", ByStep(-0.0, -0.0, -1), {"0"}},
        ZeroCase{"a count from minus zero", ByCount(-0.0, -2, 3), {"0", "-1", "-2"}}),
    common::NameOf<ZeroCase>);
// clang-format on

// The text of a value reads back, by the leading-number rule of the boxes,
// as that very double: a text of 15 digits would lose the last bits of many.
TEST(SweepValueTexts, ReadBackAsTheSameDouble) {
    std::mt19937_64 rng(11);
    int shorterThanFifteenDigitsLoses = 0;
    for (int i = 0; i < 20000; ++i) {
        double value = 0;
        const std::uint64_t bits = rng();
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = planner::SweepValueText(value);
        EXPECT_EQ(numeric::ParseInput(text), value) << text;
        const std::string fifteen = numeric::FormatDouble(value, ".");
        if (value != 0 && numeric::ParseInput(fifteen) != value) ++shorterThanFifteenDigitsLoses;
    }
    EXPECT_GT(shorterThanFifteenDigitsLoses, 0);
    EXPECT_EQ(planner::SweepValueText(0.1 + 0.2), "0.30000000000000004");
}

TEST(Sweep, FlagsAPriceSweptAtTheExpectedSalesTyped) {
    const BoxTexts base = trial_test::WorkedExample();
    const auto sweep = [&](Box box) { return planner::RunSweep(PlanSweep(ByStep(10, 20, 5, box)).plan, base, "."); };
    EXPECT_TRUE(sweep(Box::Price).salesFixedWhilePriceSwept);
    EXPECT_FALSE(sweep(Box::ExpectedSales).salesFixedWhilePriceSwept);
    EXPECT_FALSE(sweep(Box::Production).salesFixedWhilePriceSwept);
}

// 2,000 rows on four threads, 500 each: every row in its place, each as the
// report of its boxes.
TEST(Sweep, RunsLongSweepsOnSeveralThreadsRowByRow) {
    const BoxTexts base = trial_test::WorkedExample();
    const planner::SweepPlanning planning = PlanSweep(ByStep(0, 1999, 1));
    ASSERT_EQ(planning.plan.count, 2000u);
    const planner::Sweep sweep = planner::RunSweep(planning.plan, base, ",", 4);
    ASSERT_EQ(sweep.rows.size(), 2000u);
    for (std::size_t row = 0; row < sweep.rows.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(sweep.rows[row].value, static_cast<double>(row));
        trial_test::ExpectReportOf(sweep.rows[row].evaluation, planner::SweepBoxes(planning.plan, base, row), ",");
    }
}

// The rows one at a time are RunSweep's rows, in order, and stop when the
// one who takes them says so.
TEST(Sweep, GivesItsRowsOneAtATimeAsRunSweepMakesThem) {
    trial_test::RandomPlans plans(31);
    for (int i = 0; i < 10; ++i) {
        const BoxTexts base = plans.Next();
        const auto box = static_cast<Box>(1 + plans.Pick(planner::kBoxCount));
        const planner::SweepPlan plan = PlanSweep(ByStep(-3, 1200, 67, box)).plan;
        const planner::Sweep sweep = planner::RunSweep(plan, base, ",", 3);
        std::size_t row = 0;
        planner::ForEachSweepRow(plan, base, ",", [&](const planner::SweepRow& given) {
            SCOPED_TRACE(testing::Message() << "plan " << i << ", row " << row);
            EXPECT_EQ(given.value, sweep.rows[row].value);
            trial_test::ExpectSameEvaluation(given.evaluation, sweep.rows[row].evaluation);
            ++row;
            return true;
        });
        EXPECT_EQ(row, sweep.rows.size());
    }
    std::size_t taken = 0;
    planner::ForEachSweepRow(PlanSweep(ByStep(0, 100, 1)).plan, trial_test::WorkedExample(), ".",
                             [&taken](const planner::SweepRow&) { return ++taken < 7; });
    EXPECT_EQ(taken, 7u);
}

// A sweep written over the rows of another (RunSweep's room) is the sweep
// made afresh in every part of every row: rows of another plan and
// separator, with faults of the report and of the estimate where the new
// rows have none, and the other way round, and more rows than it needs.
TEST(Sweep, WrittenOverTheRowsOfAnotherIsTheSameAsAfresh) {
    using trial_test::With;
    trial_test::RandomPlans plans(47);
    const BoxTexts unrated = With(trial_test::WorkedExample(), Box::PeriodZeroProfit, "");
    const planner::SweepPlan longer = PlanSweep(ByStep(-400, 1600, 1)).plan;
    const planner::SweepPlan shorter = PlanSweep(ByStep(0, 1200, 1.5)).plan;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const BoxTexts earlier = i % 2 == 0 ? unrated : plans.Next();
        const BoxTexts base = i % 2 == 0 ? plans.Next() : unrated;
        planner::Sweep done = planner::RunSweep(longer, earlier, ",", 3);
        const planner::Sweep over = planner::RunSweep(shorter, base, ".", 2, std::move(done.rows));
        const planner::Sweep fresh = planner::RunSweep(shorter, base, ".", 2);
        ASSERT_EQ(over.rows.size(), fresh.rows.size());
        for (std::size_t row = 0; row < fresh.rows.size(); ++row) {
            SCOPED_TRACE(row);
            const planner::Evaluation& written = over.rows[row].evaluation;
            const planner::Evaluation& expected = fresh.rows[row].evaluation;
            EXPECT_EQ(over.rows[row].value, fresh.rows[row].value);
            trial_test::ExpectSameEvaluation(written, expected);
            EXPECT_EQ(written.loanCeiling, expected.loanCeiling);
            EXPECT_EQ(written.loanHeadroom, expected.loanHeadroom);
            EXPECT_EQ(written.overLimitOnTheWay, expected.overLimitOnTheWay);
            EXPECT_EQ(written.endedAt, expected.endedAt);
        }
    }
}

#ifdef ZOLVENT_THROWS_COUNTED
// A sweep whose rating boxes are empty meets a fault of the estimate in
// every row, found as a value: no row unwinds an exception, even where a
// box of the base is beyond the double range for the estimate to read.
TEST(Sweep, FaultingInTheEstimateInEveryRowThrowsNothing) {
    using trial_test::With;
    for (const char* period : {"3", "1e999"}) {
        SCOPED_TRACE(period);
        const BoxTexts base =
            With(With(trial_test::WorkedExample(), Box::PeriodZeroProfit, ""), Box::PeriodNumber, period);
        const planner::SweepPlan plan = PlanSweep(ByStep(0, 999, 1)).plan;
        std::size_t faulted = 0;
        const std::size_t before = common::ThrownSoFar();
        planner::ForEachSweepRow(plan, base, ",", [&faulted](const planner::SweepRow& row) {
            faulted += row.evaluation.ratingFault ? 1 : 0;
            return true;
        });
        const planner::Sweep sweep = planner::RunSweep(plan, base, ",", 2);
        // The box beyond the range is read ahead once for each evaluator
        // (the rows one at a time, then each of two threads'), where the
        // reader raises its fault and the read names its box: two throws
        // each, none a row.
        EXPECT_LE(common::ThrownSoFar() - before, 6u);
        EXPECT_EQ(faulted, 1000u);
        EXPECT_TRUE(std::all_of(sweep.rows.begin(), sweep.rows.end(),
                                [](const planner::SweepRow& row) { return row.evaluation.ratingFault.has_value(); }));
    }
}
#endif

// Sweeps of every box over made-up plans, with either separator: each row
// holds its value, the base's other boxes and the value's text in the swept
// box, and reads as the report of those boxes on a fresh sheet.
class SweepProperty : public testing::TestWithParam<const char*> {};

TEST_P(SweepProperty, EveryRowReadsAsTheReportOfItsBoxes) {
    trial_test::RandomPlans plans(99);
    for (int i = 0; i < 60; ++i) {
        const BoxTexts base = plans.Next();
        const auto box = static_cast<Box>(1 + plans.Pick(planner::kBoxCount));
        const double first = std::uniform_real_distribution<double>(-2000, 2000)(plans.rng());
        const double step = std::uniform_real_distribution<double>(0.5, 300)(plans.rng());
        const planner::SweepPlanning planning = PlanSweep(ByStep(first, first + step * 9.5, step, box));
        ASSERT_EQ(planning.problem, SweepProblem::None);
        const planner::Sweep sweep = planner::RunSweep(planning.plan, base, GetParam());
        ASSERT_EQ(sweep.rows.size(), 10u);
        for (std::size_t row = 0; row < sweep.rows.size(); ++row) {
            SCOPED_TRACE(testing::Message() << "plan " << i << ", Text" << planner::Number(box) << ", row " << row);
            const BoxTexts boxes = planner::SweepBoxes(planning.plan, base, row);
            EXPECT_EQ(sweep.rows[row].value, first + static_cast<double>(row) * step);
            EXPECT_EQ(numeric::ParseInput(boxes[common::Slot(box)]), sweep.rows[row].value);
            for (int n = 1; n <= planner::kBoxCount; ++n) {
                if (n != planner::Number(box)) {
                    EXPECT_EQ(boxes[static_cast<std::size_t>(n)], base[n]);
                }
            }
            trial_test::ExpectReportOf(sweep.rows[row].evaluation, boxes, GetParam());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, SweepProperty, testing::Values(".", ","), trial_test::SeparatorName);

}  // namespace
