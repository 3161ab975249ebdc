// The carry of a period into the next: the worked example's next period box
// by box, the carried figures read back bit for bit in both separators, the
// period's number, the actual figures typed, what carries nothing, the
// opening difference, and a carry made again after the actual figures
// changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "common/case_names/case_names.h"
#include "numeric/number_text.h"
#include "planner/season/carry.h"
#include "planner/trial/tests/trial_test_support.h"

namespace {

using planner::Box;
using planner::BoxTexts;
using planner::CarryRule;
using planner::Figure;
using planner::FigureTexts;
using trial_test::SeasonExample;
using trial_test::With;

// Leaves every other slot empty, which the carry takes as not typed, so those boxes still come
// from the projected report.
FigureTexts Actual(Figure figure, const char* text) {
    FigureTexts actual{};
    actual[planner::Number(figure)] = text;
    return actual;
}

struct CarriedCase {
    const char* what;
    Box box;
    const char* next;
};

// Repeats the same carry for each case, so every box is a test of its own and one wrong box does
// not hide the others.
class WorkedExampleCarry : public testing::TestWithParam<CarriedCase> {};

TEST_P(WorkedExampleCarry, GivesTheNextPeriodsBox) {
    // With no actual figures typed, every carried value expected below comes from the computed
    // report.
    const planner::Carry carry = planner::CarryPeriod(SeasonExample(), {}, ",");
    ASSERT_TRUE(carry.Carried());
    EXPECT_EQ(carry.next[planner::Number(GetParam().box)], GetParam().next);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Boxes, WorkedExampleCarry,
    testing::Values(
        CarriedCase{"capacity from next periods capacity", Box::Capacity, "770"},
        CarriedCase{"stored units from the stock at the end", Box::StoredUnits, "50"},
        CarriedCase{"stored value from the stock value", Box::StoredValue, "1000"},
        CarriedCase{"cash", Box::Cash, "29178"},
        CarriedCase{"capital investments", Box::CapitalInvestment, "22000"},
        CarriedCase{"loans", Box::Loans, "7600"},
        CarriedCase{"accumulated profit", Box::AccumulatedProfit, "14577"},
        CarriedCase{"workers from those needed", Box::StaffEmployed, "85"},
        CarriedCase{"expected net profit emptied", Box::ExpectedNetProfit, ""},
        CarriedCase{"period number counted on", Box::PeriodNumber, "4"},
        CarriedCase{"the decisions kept", Box::Production, "600"},
        CarriedCase{"the conditions kept", Box::MainRate, "11"},
        CarriedCase{"the league kept", Box::Firms, "3.8181818181818183"},
        CarriedCase{"period zeros profit kept", Box::PeriodZeroProfit, "1000"},
        CarriedCase{"the capital kept", Box::Capital, "30000"}),
    common::NameOf<CarriedCase>);
// clang-format on

TEST(Carry, ChangesOnlyTheBoxesOfItsTable) {
    trial_test::RandomPlans plans(23);
    for (int round = 0; round < 200; ++round) {
        const BoxTexts boxes = plans.Next();
        const planner::Carry carry = planner::CarryPeriod(boxes, {}, ".");
        if (!carry.Carried()) continue;
        // Boxes count from 1, as slot 0 is unused. A box with no row in kCarryRules must come
        // through character for character, not just with an equal value.
        for (int n = 1; n <= planner::kBoxCount; ++n) {
            const bool ruled = std::any_of(planner::kCarryRules.begin(), planner::kCarryRules.end(),
                                           [n](const CarryRule& rule) { return planner::Number(rule.box) == n; });
            if (!ruled) {
                EXPECT_EQ(carry.next[n], boxes[n]) << "Text" << n;
            }
        }
    }
}

// Comparing bits is stricter than comparing doubles: 0 and -0 are equal as values but differ here,
// so a sign lost in the carry shows.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

class CarriedFigures : public testing::TestWithParam<const char*> {};

// The carried box reads, by the boxes' rule, as exactly the number the
// figure shows in the locale: the separator is the point, never where the
// number ends.
TEST_P(CarriedFigures, ReadBackBitForBitAsTheFigureShown) {
    const std::string separator = GetParam();
    trial_test::RandomPlans plans(7);
    int carried = 0;
    for (int round = 0; round < 300; ++round) {
        BoxTexts boxes = plans.Next();
        // Figures with decimals in every round: a fractional price and cash.
        boxes[planner::Number(Box::Price)] = plans.Text() + ".37";
        const planner::Carry carry = planner::CarryPeriod(boxes, {}, separator);
        if (!carry.Carried()) continue;
        ++carried;
        for (const planner::CarriedBox& row : carry.carried) {
            // The emptied box and the period's number have no figure to compare with; their rules
            // leave it at Figure::None.
            if (row.rule.kind != CarryRule::Kind::Figure) continue;
            const std::string& shown = carry.evaluation.Text(row.rule.figure);
            // Each text goes through its own reader: the box's text has "." as its point in either
            // locale, while the shown figure uses the separator. With ",", a figure shown as
            // 7599,75 is carried as 7599.75, and both must give the same double.
            EXPECT_EQ(Bits(numeric::ParseInput(row.after)), Bits(numeric::ParseCaption(shown, separator)))
                << "Text" << planner::Number(row.rule.box) << ": " << shown << " carried as " << row.after;
        }
    }
    // Plans that carry nothing are skipped above, so without this floor the test could pass having
    // compared nothing.
    EXPECT_GT(carried, 100);
}

INSTANTIATE_TEST_SUITE_P(Separators, CarriedFigures, testing::Values(".", ","), trial_test::SeparatorName);

TEST(Carry, WritesAFigureWithACommaAsABoxReadsIt) {
    // A quarter more cash at the start needs a quarter less loan.
    const planner::Carry carry = planner::CarryPeriod(With(SeasonExample(), Box::Cash, "20000.25"), {}, ",");
    ASSERT_TRUE(carry.Carried());
    EXPECT_EQ(carry.evaluation.Text(Figure::Loans), "7599,75");
    // The point has to change on the way: a comma ends a number in a box, so 7599,75 copied as
    // shown would read as 7599.
    EXPECT_EQ(carry.next[planner::Number(Box::Loans)], "7599.75");
}

struct NumberCase {
    const char* what;
    const char* typed;
    const char* next;
};

// The next number is one more than what the box's reading gives, not an edit of its text. An empty
// box reads as 0 and gives 1, "5,9" stops at the comma, reads as 5 and gives 6, and "&H10" is 16
// and gives 17. A fraction is kept, so 2.5 gives 3.5.
class PeriodNumber : public testing::TestWithParam<NumberCase> {};

TEST_P(PeriodNumber, CountsOnFromTheNumberTheBoxesRuleReads) {
    const planner::Carry carry =
        planner::CarryPeriod(With(SeasonExample(), Box::PeriodNumber, GetParam().typed), {}, ".");
    ASSERT_TRUE(carry.Carried());
    EXPECT_EQ(carry.next[planner::Number(Box::PeriodNumber)], GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Texts, PeriodNumber,
                         testing::Values(NumberCase{"empty", "", "1"}, NumberCase{"a number", "3", "4"},
                                         NumberCase{"a unit after it", "7 пер.", "8"},
                                         NumberCase{"a comma ends it", "5,9", "6"},
                                         NumberCase{"a fraction", "2.5", "3.5"}, NumberCase{"minus one", "-1", "0"},
                                         NumberCase{"hexadecimal", "&H10", "17"}),
                         common::NameOf<NumberCase>);

TEST(Carry, OfAReportThatFaultsIsNothing) {
    // No firms in the league makes the report divide by zero.
    const planner::Carry carry = planner::CarryPeriod(With(SeasonExample(), Box::Firms, "0"), {}, ".");
    EXPECT_FALSE(carry.Carried());
    ASSERT_TRUE(carry.evaluation.fault.has_value());
    EXPECT_TRUE(carry.carried.empty());
    // Even the boxes that a carry would keep stay empty here, so a caller must check Carried()
    // before using next.
    EXPECT_EQ(carry.next, BoxTexts{});
}

TEST(Carry, OfAPeriodNumberThatDoesNotReadIsNothing) {
    // Nine hexadecimal digits need more than 32 bits, so the reading overflows. The report itself
    // does not fault on this box, which leaves numberFault alone to make Carried() false.
    const planner::Carry carry = planner::CarryPeriod(With(SeasonExample(), Box::PeriodNumber, "&H123456789"), {}, ".");
    EXPECT_FALSE(carry.Carried());
    EXPECT_FALSE(carry.evaluation.fault.has_value());
    EXPECT_EQ(carry.numberFault, numeric::FaultKind::Overflow);
    EXPECT_TRUE(carry.carried.empty());
}

TEST(Carry, OverTheLoanLimitCarriesTheLoansShown) {
    // Exceeding the loan limit is a warning and not a fault: the flag is set, yet the carry goes
    // through with the loans the report shows.
    const planner::Carry carry = planner::CarryPeriod(With(SeasonExample(), Box::Loans, "12410.5"), {}, ".");
    ASSERT_TRUE(carry.Carried());
    EXPECT_TRUE(carry.evaluation.loanLimitExceeded);
    EXPECT_EQ(carry.next[planner::Number(Box::Loans)], carry.evaluation.Text(Figure::Loans));
}

TEST(Carry, TakesAnActualFigureWhereOneIsTypedInEitherSeparator) {
    // The spaces and the comma test the reading: the box must receive the number rewritten as
    // 15032.79, not the text as typed.
    FigureTexts actual = Actual(Figure::Cash, " 15032,79 ");
    actual[planner::Number(Figure::Loans)] = "8000.5";
    actual[planner::Number(Figure::NetProfit)] = "7000";  // no box takes it
    const planner::Carry carry = planner::CarryPeriod(SeasonExample(), actual, ",");
    ASSERT_TRUE(carry.Carried());
    EXPECT_EQ(carry.next[planner::Number(Box::Cash)], "15032.79");
    EXPECT_EQ(carry.next[planner::Number(Box::Loans)], "8000.5");
    // The typed net profit of 7000 does not flow on into the accumulated profit. Each carried box
    // looks just at the actual figure of its own line, so this one stays as projected.
    EXPECT_EQ(carry.next[planner::Number(Box::AccumulatedProfit)], "14577") << "projected where none is typed";
    // Bits of fromActual go by box number, while the actual texts above are indexed by figure
    // number; the two numberings must not be mixed.
    EXPECT_TRUE(carry.fromActual.test(planner::Number(Box::Cash)));
    EXPECT_TRUE(carry.fromActual.test(planner::Number(Box::Loans)));
    EXPECT_FALSE(carry.fromActual.test(planner::Number(Box::AccumulatedProfit)));
    // Typed in a point locale, read in a comma one, and the other way.
    EXPECT_EQ(planner::CarryPeriod(SeasonExample(), Actual(Figure::Cash, "1.5"), ".").next[planner::Number(Box::Cash)],
              "1.5");
    EXPECT_EQ(planner::CarryPeriod(SeasonExample(), Actual(Figure::Cash, "1,5"), ".").next[planner::Number(Box::Cash)],
              "1.5");
}

TEST(Carry, PassesOverAnActualTextThatIsNoNumber) {
    // A text without a number counts as none typed: the projected 29178 is carried, and the box is
    // not marked as taken from an actual figure.
    const planner::Carry carry = planner::CarryPeriod(SeasonExample(), Actual(Figure::Cash, "много"), ".");
    ASSERT_TRUE(carry.Carried());
    EXPECT_EQ(carry.next[planner::Number(Box::Cash)], "29178");
    EXPECT_FALSE(carry.fromActual.test(planner::Number(Box::Cash)));
}

TEST(OpeningDifference, IsExactAndShowsTheGameModelsGapAfterACarry) {
    // The example's opening balance is exact, so the gap of 1 found after the carry comes from the
    // carried figures and not from the boxes it began with.
    EXPECT_EQ(planner::OpeningDifference(SeasonExample(), "."), "0");
    const planner::Carry carry = planner::CarryPeriod(SeasonExample(), {}, ".");
    ASSERT_TRUE(carry.Carried());
    // 1000 + 29178 + 22000 against 7600 + 14577 + 30000.
    EXPECT_EQ(planner::OpeningDifference(carry.next, "."), "1");
    // Summed exactly as the numbers are written, where doubles give 5.55E-17.
    BoxTexts tenths{};
    // Boxes left empty read as 0, so these three alone make up the sum: 0.1 + 0.2 on the assets'
    // side against 0.3 of capital.
    tenths[planner::Number(Box::StoredValue)] = "0.1";
    tenths[planner::Number(Box::Cash)] = "0.2";
    tenths[planner::Number(Box::Capital)] = "0.3";
    EXPECT_EQ(planner::OpeningDifference(tenths, ","), "0");
    // The word after the number is passed over, as the report reads boxes. Loans stand on the
    // liabilities' side, so 0.05 more of them takes the difference from 0 to -0.05, written with
    // the separator asked for.
    tenths[planner::Number(Box::Loans)] = "0.05 займ";
    EXPECT_EQ(planner::OpeningDifference(tenths, ","), "-0,05");
    // 1e999 is beyond the range of a double, so the box cannot be read and there is no difference
    // at all, rather than one that leaves the loans out.
    EXPECT_EQ(planner::OpeningDifference(With(SeasonExample(), Box::Loans, "1e999"), "."), std::nullopt);
}

TEST(CarryAgain, ReplacesOnlyTheBoxesThatStillHoldTheEarlierCarry) {
    planner::ClosedPeriod closed;
    closed.boxes = SeasonExample();
    const planner::Carry first = planner::CarryPeriod(closed.boxes, {}, ".");
    ASSERT_TRUE(first.Carried());
    BoxTexts open = first.next;
    // Differs from the 7600 the first carry gave, which is how CarryAgain can tell that the player
    // changed the box.
    open[planner::Number(Box::Loans)] = "9000";  // the player's own
    closed.actual = Actual(Figure::Cash, "30000");
    closed.actual[planner::Number(Figure::Loans)] = "7700";
    // The closed period already holds the new actual figures; the second argument is the earlier
    // set, empty here because the first carry had none. Cash in the open period still equals the
    // earlier 29178 and so becomes 30000, while loans of 9000 match no earlier carry and do not
    // take the new 7700.
    const std::optional<planner::Recarry> again = planner::CarryAgain(closed, {}, open, ".");
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->boxes[planner::Number(Box::Cash)], "30000");
    EXPECT_EQ(again->boxes[planner::Number(Box::Loans)], "9000");
    EXPECT_TRUE(again->replaced.test(planner::Number(Box::Cash)));
    EXPECT_FALSE(again->replaced.test(planner::Number(Box::Loans)));
    // Boxes such as capacity also still hold the earlier carry, but the new figures carry the same
    // text to them, so they do not count as replaced.
    EXPECT_EQ(again->replaced.count(), 1u);
    EXPECT_TRUE(again->fromActual.test(planner::Number(Box::Cash)));
}

}  // namespace
