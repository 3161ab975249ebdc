// The variant evaluation: a set of box texts computed as --report computes
// a plan, whatever was computed before it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/case_names/case_names.h"
#include "planner/trial/decimal.h"
#include "planner/trial/evaluation.h"
#include "trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using planner::Caption;
using planner::EvaluateVariant;
using planner::Evaluation;
using planner::Figure;
using trial_test::With;
using trial_test::WorkedExample;

// Made-up plans with either separator: each evaluation reads as the report
// and the estimate run on a fresh sheet. A figure taken from its first
// write instead of its last (the storage line is written up to three
// times), a reached figure taken for one not reached, an estimate run
// after a faulting report or the wrong separator each shows here. The
// plans cover every outcome.
class EvaluationProperty : public testing::TestWithParam<const char*> {};

TEST_P(EvaluationProperty, EveryPlanReadsAsTheReportOnAFreshSheet) {
    trial_test::RandomPlans plans(20240518);
    int clean = 0, exceeded = 0, faulted = 0, ratingFaulted = 0;
    for (int i = 0; i < 600; ++i) {
        const BoxTexts boxes = plans.Next();
        const Evaluation evaluation = EvaluateVariant(boxes, GetParam());
        SCOPED_TRACE(i);
        trial_test::ExpectReportOf(evaluation, boxes, GetParam());
        clean += evaluation.Faulted() ? 0 : 1;
        exceeded += evaluation.loanLimitExceeded ? 1 : 0;
        faulted += evaluation.fault ? 1 : 0;
        ratingFaulted += evaluation.ratingFault ? 1 : 0;
    }
    EXPECT_GT(clean, 0);
    EXPECT_GT(exceeded, 0);
    EXPECT_GT(faulted, 0);
    EXPECT_GT(ratingFaulted, 0);
}

INSTANTIATE_TEST_SUITE_P(Separators, EvaluationProperty, testing::Values(".", ","), trial_test::SeparatorName);

// One evaluator over a run of sets of boxes, each a box away from the one
// before, many of them faulting: each evaluation is EvaluateVariant's of
// the boxes as set, with either estimate, whatever the evaluations before
// it left on the evaluator's sheet (a form-level value, a figure written
// only on some paths, the expected profit the reported estimate put in).
class EvaluatorProperty : public testing::TestWithParam<const char*> {};

TEST_P(EvaluatorProperty, EvaluatesEachSetOfBoxesAsEvaluateVariantDoes) {
    trial_test::RandomPlans plans(2407);
    int faulted = 0;
    for (const planner::EstimateOf estimate : {planner::EstimateOf::TypedProfit, planner::EstimateOf::ReportedProfit}) {
        for (int round = 0; round < 8; ++round) {
            BoxTexts boxes = plans.Next();
            planner::Evaluator evaluator(boxes, GetParam(), estimate);
            // Every other evaluation into the one before it, all of which
            // it must replace.
            Evaluation reused;
            for (int i = 0; i < 25; ++i) {
                SCOPED_TRACE(testing::Message() << "round " << round << ", set " << i);
                const auto box = static_cast<Box>(1 + plans.Pick(planner::kBoxCount));
                const std::string text = i % 5 == 0 ? WorkedExample()[common::Slot(box)] : plans.Text();
                boxes[common::Slot(box)] = text;
                evaluator.Set(box, text);
                Evaluation fresh;
                if (i % 2 == 0) {
                    fresh = evaluator.Evaluate();
                } else {
                    evaluator.Evaluate(reused);
                }
                const Evaluation& evaluation = i % 2 == 0 ? fresh : reused;
                trial_test::ExpectSameEvaluation(evaluation, EvaluateVariant(boxes, GetParam(), estimate));
                faulted += evaluation.Faulted() ? 1 : 0;
            }
        }
    }
    EXPECT_GT(faulted, 40);
}

INSTANTIATE_TEST_SUITE_P(Separators, EvaluatorProperty, testing::Values(".", ","), trial_test::SeparatorName);

// The estimate of the worked example by hand: (500 + 7000) / 1000 / (3 + 1)
// × 50 + 40 = 133.75, shown rounded.
struct RatingCase {
    const char* what;
    BoxTexts boxes;
    bool reportFault;
    bool ratingRan;
    bool ratingFault;
    std::string rating;
};

void PrintTo(const RatingCase& c, std::ostream* os) { *os << c.what; }

class EvaluationRating : public testing::TestWithParam<RatingCase> {};

TEST_P(EvaluationRating, RunsOnlyAfterAReportWithoutAFault) {
    const RatingCase& c = GetParam();
    const Evaluation evaluation = EvaluateVariant(c.boxes, ".");
    EXPECT_EQ(evaluation.fault.has_value(), c.reportFault);
    EXPECT_EQ(evaluation.ratingRan, c.ratingRan);
    EXPECT_EQ(evaluation.ratingFault.has_value(), c.ratingFault);
    EXPECT_EQ(evaluation.Text(Figure::RatingEstimate), c.rating);
    EXPECT_EQ(evaluation.Faulted(), c.reportFault || c.ratingFault);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationRating,
    testing::Values(
        RatingCase{"a plan without a fault", WorkedExample(), false, true, false, "134"},
        // The estimate's own boxes are good: only the report's fault keeps it from running.
        RatingCase{"a report that faults", With(WorkedExample(), Box::MachineCost, "0"), true, false, false, ""},
        RatingCase{"an estimate that faults", With(WorkedExample(), Box::PeriodZeroProfit, "0"), false, true, true, ""}),
    common::NameOf<RatingCase>);
// clang-format on

TEST(Evaluation, FaultNamesItsLineAndLeavesTheLaterFiguresEmpty) {
    const Evaluation evaluation = EvaluateVariant(With(WorkedExample(), Box::MachineCost, "0"), ".");
    ASSERT_TRUE(evaluation.fault.has_value());
    EXPECT_EQ(evaluation.fault->kind, numeric::FaultKind::DivisionByZero);
    EXPECT_EQ(evaluation.fault->line, Caption::AddedInvestment);
    EXPECT_EQ(evaluation.fault->step, 28);
    EXPECT_EQ(evaluation.Text(Figure::GrossIncome), "16499");
    EXPECT_TRUE(evaluation.Reached(Figure::GrossIncome));
    EXPECT_EQ(evaluation.Text(Figure::AddedMachines), "");
    EXPECT_FALSE(evaluation.Reached(Figure::AddedMachines));
    EXPECT_FALSE(evaluation.Reached(Figure::NetProfit));
}

// Units stored plus produced beyond the double range: the report faults at
// the shortage test itself, so the evaluation has no answer to it and
// must not work out the sum again (it would fault outside the report).
// The production equals the sales, so the closing stock is the units
// stored; the capacity keeps the utilisation within the currency range, a
// tiny price the revenue within the double range, and no storage cost
// the charge on the stock left.
TEST(Evaluation, FaultAtTheShortageTestLeavesNoShortage) {
    BoxTexts boxes = WorkedExample();
    for (const auto& [box, text] : {std::pair{Box::StoredUnits, "1e308"},
                                    {Box::Production, "1e308"},
                                    {Box::ExpectedSales, "1e308"},
                                    {Box::Capacity, "1e303"},
                                    {Box::Price, "1e-300"},
                                    {Box::StorageCost, "0"}}) {
        boxes = With(boxes, box, text);
    }
    const Evaluation evaluation = EvaluateVariant(boxes, ".");
    ASSERT_TRUE(evaluation.fault.has_value());
    EXPECT_EQ(evaluation.fault->kind, numeric::FaultKind::Overflow);
    EXPECT_EQ(evaluation.fault->line, Caption::StorageCost);
    EXPECT_EQ(evaluation.fault->step, 24);
    EXPECT_EQ(evaluation.fault->boxes, (std::vector<Box>{Box::Production, Box::StoredUnits}));
    EXPECT_FALSE(evaluation.salesBeyondStock);
}

// Expected sales beyond the units stored plus produced, as the report's
// storage step tests it: the worked example stores 100 and produces 600.
struct ShortageCase {
    const char* what;
    BoxTexts boxes;
    bool beyond;
};

void PrintTo(const ShortageCase& c, std::ostream* os) { *os << c.what; }

class EvaluationShortage : public testing::TestWithParam<ShortageCase> {};

TEST_P(EvaluationShortage, FlagsSalesBeyondStockAndProduction) {
    EXPECT_EQ(EvaluateVariant(GetParam().boxes, ".").salesBeyondStock, GetParam().beyond);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationShortage,
    testing::Values(
        ShortageCase{"sales below production", With(WorkedExample(), Box::ExpectedSales, "500"), false},
        ShortageCase{"sales equal to stock and production", With(WorkedExample(), Box::ExpectedSales, "700"), false},
        ShortageCase{"sales one unit beyond", With(WorkedExample(), Box::ExpectedSales, "701"), true},
        ShortageCase{"sales beyond production alone, not beyond the stock too", WorkedExample(), false},
        // The report stops at the unit cost, before it compares the sales.
        ShortageCase{"a report that faults before the test",
                     With(With(WorkedExample(), Box::ExpectedSales, "5000"), Box::Firms, "0"), false},
        // The test ran; a later step faulted.
        ShortageCase{"a report that faults after the test",
                     With(With(WorkedExample(), Box::ExpectedSales, "5000"), Box::MachineCost, "0"), true}),
    common::NameOf<ShortageCase>);
// clang-format on

// The loan ceiling as step 40 computes it, main limit plus extra limit
// plus 10, which a chart of the loans draws them against: the worked
// example's 10000 and 5000, limits of their own, and none where the report
// stopped before it. The loans' own figure is 7600: a ceiling taken from
// the loans, or without the 10, shows.
struct CeilingCase {
    const char* what;
    BoxTexts boxes;
    std::optional<double> ceiling;
};

void PrintTo(const CeilingCase& c, std::ostream* os) { *os << c.what; }

class EvaluationCeiling : public testing::TestWithParam<CeilingCase> {};

TEST_P(EvaluationCeiling, IsTheOneTheReportTestedTheLoansAgainst) {
    const Evaluation evaluation = EvaluateVariant(GetParam().boxes, ",");
    EXPECT_EQ(evaluation.loanCeiling, GetParam().ceiling);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, EvaluationCeiling,
    testing::Values(
        CeilingCase{"the worked example", WorkedExample(), 15010.0},
        CeilingCase{"other limits, a fraction among them",
                    With(With(WorkedExample(), Box::MainLoanLimit, "2500.5"), Box::ExtraLoanLimit, "-1000"), 1510.5},
        CeilingCase{"over the ceiling", With(WorkedExample(), Box::Loans, "12410.5"), 15010.0},
        CeilingCase{"a fault before the test", With(WorkedExample(), Box::Firms, "0"), std::nullopt},
        // A main rate of 1e308 overflows the interest, after the ceiling.
        CeilingCase{"a fault after it", With(WorkedExample(), Box::MainRate, "1e308"), 15010.0}),
    common::NameOf<CeilingCase>);
// clang-format on

}  // namespace

namespace {

// «Запас до предела займа»: the ceiling (main limit, extra limit and 10)
// minus the loans the report shows, worked out by hand for the worked
// example, whose loans come to 7600 against a loans box of 5000. A headroom
// of the loans box, a ceiling without its 10, a double subtraction (7567.21
// − 7600 is −32.789999999999964 in doubles) or the point in a comma locale
// each shows here.
struct HeadroomCase {
    std::string what;
    std::vector<std::pair<Box, std::string>> boxes;
    std::string separator;
    std::string ceiling;   // as the report would write it
    std::string headroom;  // empty where the report reached no loans
};

std::ostream& operator<<(std::ostream& out, const HeadroomCase& c) { return out << c.what; }

class LoanHeadroom : public testing::TestWithParam<HeadroomCase> {};

TEST_P(LoanHeadroom, IsTheCeilingMinusTheLoansShownExactly) {
    BoxTexts boxes = WorkedExample();
    for (const auto& [box, text] : GetParam().boxes) boxes = With(boxes, box, text);
    const Evaluation evaluation = EvaluateVariant(boxes, GetParam().separator);
    EXPECT_EQ(evaluation.LoanCeilingText(), GetParam().ceiling);
    EXPECT_EQ(evaluation.Text(Figure::LoanHeadroom), GetParam().headroom);
    EXPECT_EQ(evaluation.Reached(Figure::LoanHeadroom), !GetParam().headroom.empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LoanHeadroom, testing::Values(
    HeadroomCase{"within the ceiling", {}, ".", "15010", "7410"},
    HeadroomCase{"over it by a fraction with a comma",
                 {{Box::MainLoanLimit, "7000"}, {Box::ExtraLoanLimit, "557.21"}}, ",", "7567,21", "-32,79"},
    HeadroomCase{"over it by a fraction with a point",
                 {{Box::MainLoanLimit, "7000"}, {Box::ExtraLoanLimit, "557.21"}}, ".", "7567.21", "-32.79"},
    HeadroomCase{"exactly at the ceiling", {{Box::MainLoanLimit, "2590"}}, ".", "7600", "0"},
    HeadroomCase{"a fault before the loans", {{Box::Firms, "0"}}, ".", "", ""}),
    common::NameOf<HeadroomCase>);
// clang-format on

// Whole ceilings and loans in fixed notation take a way of their own, in
// whole units of the loans' last decimal: on made-up plans and numbers of
// every size, in both locales, it writes what the exact decimal difference
// of the two texts writes: trailing zeros dropped, a difference of 10^-4
// in fixed notation and one below it with an exponent, loans beyond 64
// bits or with more decimals than 15 left to the decimal way.
TEST(LoanHeadroomText, OfWholeNumbersIsTheExactDecimalDifference) {
    trial_test::RandomPlans plans(77);
    const double ceilings[] = {15010, -3, 0, 999'999'999'999'999, 1e15, 1e15 + 2, 7567.21, -0.5};
    const char* loans[] = {"7600",
                           "-7600",
                           "0",
                           "15010.5",
                           "999999999999999",
                           "-999999999999999",
                           "1E+15",
                           "96,9800000000014",
                           "12",
                           "15010,5",
                           "-32,79",
                           "15009,9999",
                           "15010,0001",
                           "15009,99999",
                           "-0,5",
                           "15010,50",
                           "7600,",
                           ",5",
                           "+12",
                           "0,1234567890123456",
                           "123456789012345,6",
                           "99999999999999999,9",
                           "1E-05",
                           "12 ",
                           "007,25"};
    for (const char* separator : {".", ","}) {
        for (const double ceiling : ceilings) {
            for (const char* taken : loans) {
                SCOPED_TRACE(testing::Message() << ceiling << " − " << taken << " with " << separator);
                const std::optional<planner::Decimal> limit =
                    planner::ReadDecimal(planner::LoanCeilingText(ceiling, separator), separator);
                const std::optional<planner::Decimal> number = planner::ReadDecimal(taken, separator);
                const std::string exact = limit && number
                                              ? planner::WriteDecimal(planner::Subtract(*limit, *number), separator)
                                              : std::string();
                EXPECT_EQ(planner::LoanHeadroomText(ceiling, taken, separator), exact);
            }
        }
        for (int i = 0; i < 200; ++i) {
            const Evaluation evaluation = EvaluateVariant(plans.Next(), separator);
            const std::string& taken = evaluation.Text(Figure::Loans);
            const std::optional<planner::Decimal> limit = planner::ReadDecimal(evaluation.LoanCeilingText(), separator);
            const std::optional<planner::Decimal> number = planner::ReadDecimal(taken, separator);
            EXPECT_EQ(evaluation.Text(Figure::LoanHeadroom),
                      limit && number && evaluation.Reached(Figure::Loans)
                          ? planner::WriteDecimal(planner::Subtract(*limit, *number), separator)
                          : std::string());
        }
    }
}

}  // namespace
