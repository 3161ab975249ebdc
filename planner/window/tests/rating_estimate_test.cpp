/*
 * Drives the rating estimate through the planner window: four texts go into their boxes, Command4
 * is clicked, and the label, the fault text and the stored RifValue are compared with what is
 * expected. Both parameterized suites share RatingCase and Estimate, but one reads the expected
 * text as the figure and the other as the fault message. The last test swaps the fixed cases for
 * random texts and checks only that a click ends in one of the two outcomes.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <ostream>

#include "common/widget_test/random_box_texts.h"
#include "common/widget_test/widget_test.h"
#include "planner/sheet/tests/worked_example.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using planner::Box;
using planner::Figure;
using planner::RatingTexts;

struct RatingCase {
    RatingTexts typed;
    const char* shown;  // Label109, or the fault message
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a case, so it has to
// stay in the namespace of RatingCase.
void PrintTo(const RatingCase& c, std::ostream* os) {
    *os << "A " << c.typed.accumulated << ", Z " << c.typed.periodZero << ", E " << c.typed.expectedNet << ", P "
        << c.typed.period;
}

class RatingEstimate : public PlannerFixture, public testing::WithParamInterface<RatingCase> {
protected:
    // Sets all four boxes on each call, so a second estimate in the same test keeps no text from
    // the first.
    void Estimate(const RatingTexts& typed) {
        BoxFor(Box::AccumulatedProfit)->setText(typed.accumulated);
        BoxFor(Box::PeriodZeroProfit)->setText(typed.periodZero);
        BoxFor(Box::ExpectedNetProfit)->setText(typed.expectedNet);
        BoxFor(Box::PeriodNumber)->setText(typed.period);
        QTest::mouseClick(Button("Command4"), Qt::LeftButton);
    }
};

TEST_P(RatingEstimate, Shows) {
    Estimate(GetParam().typed);
    EXPECT_EQ(FaultText(), "");
    EXPECT_EQ(Shown(Figure::RatingEstimate), GetParam().shown);
    // Holds the stored value to the same text as the label, so a figure that is only shown or only
    // stored fails.
    EXPECT_EQ(QString::number(values().RifValue), GetParam().shown);
}

// The estimate's figures are tested on the sheet; through the window, each
// of the four boxes must reach it.
INSTANTIATE_TEST_SUITE_P(Cases, RatingEstimate,
                         testing::Values(RatingCase{{"1000", "1000", "", "1"}, "65"},
                                         RatingCase{{"500", "1000", "700", "2"}, "60"}));

class RatingEstimateFaults : public RatingEstimate {};

TEST_P(RatingEstimateFaults, EmptyTheEstimateAndKeepTheValue) {
    Estimate(planner::kWorkedExampleRating);
    // A good estimate has to come first: without the 90 in place, an empty label and a kept value
    // would prove nothing about the fault.
    ASSERT_EQ(Shown(Figure::RatingEstimate), "90");
    Estimate(GetParam().typed);
    EXPECT_EQ(FaultText(), GetParam().shown);
    EXPECT_EQ(Shown(Figure::RatingEstimate), "");
    EXPECT_EQ(values().RifValue, 90);
    EXPECT_EQ(BoxFor(Box::PeriodZeroProfit)->text(), GetParam().typed.periodZero);
}

// A macro rather than a constant, because adjacent string literals join only at compile time.
#define ALL_FOUR \
    "«Накопленная приб.», «Накопленная прибыль нулевого периода», «Ожидаемая чистая прибыль», «Номер периода»"
INSTANTIATE_TEST_SUITE_P(Cases, RatingEstimateFaults,
                         testing::Values(RatingCase{{"", "", "", ""}, "Переполнение: «РИФ». Проверьте: " ALL_FOUR},
                                         // The divisor's box first.
                                         RatingCase{{"100", "", "", ""},
                                                    "Деление на ноль: «РИФ». Проверьте: «Накопленная прибыль нулевого "
                                                    "периода», «Накопленная приб.», «Ожидаемая чистая прибыль», "
                                                    "«Номер периода»"},
                                         // Reading the period faults: no other box went into it.
                                         RatingCase{{"1", "1", "", "1e999"},
                                                    "Переполнение: «РИФ». Проверьте: «Номер периода»"}));
#undef ALL_FOUR

// Runs without a parameter, so GetParam must not be called here.
TEST_F(RatingEstimateFaults, AnyTextsEndWithAnEstimateOrANamedFault) {
    common::RandomBoxTexts texts(7);
    const QList<QLineEdit*> boxes = {BoxFor(Box::AccumulatedProfit), BoxFor(Box::PeriodZeroProfit),
                                     BoxFor(Box::ExpectedNetProfit), BoxFor(Box::PeriodNumber)};
    // Each branch below checks only its own outcome; these flags keep the test from passing when
    // every click ends the same way.
    bool sawEstimate = false;
    bool sawFault = false;
    for (int click = 0; click < 300; ++click) {
        if (common::ClickWithRandomTexts(window(), boxes, Button("Command4"), texts)) {
            sawFault = true;
            EXPECT_EQ(Shown(Figure::RatingEstimate), "") << click;
        } else {
            sawEstimate = true;
            EXPECT_NE(Shown(Figure::RatingEstimate), "") << click;
        }
    }
    EXPECT_TRUE(sawEstimate);
    EXPECT_TRUE(sawFault);
}

}  // namespace
