/*
 * Types plans into the planner window's 24 report boxes, clicks Command2 and reads back what the
 * click left: the numbered captions, the values kept behind them, the fault message and the loan
 * limit window. Most cases start from one worked example and change a few boxes, so an expected
 * caption can be worked out by hand from that plan. A faulting click must leave the captions
 * written before the faulting step and empty the later ones, which is why those cases first fill
 * the window with a good plan. The last tests use generated input and check what must hold for any
 * plan of their kind: totals that agree, or an ending in either a full report or a fault.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <map>
#include <random>

#include "common/testing/random_box_texts.h"
#include "common/testing/widget_test.h"
#include "planner/tests/planner_fixture.h"

namespace {

using Boxes = std::map<int, QString>;
using Captions = std::map<int, QString>;

// The worked example: UnitCost exactly 25 at a utilisation of exactly 80 %.
const Boxes kWorkedExample = {
    {1, "3.8181818181818183"}, {2, "750"},    {3, "50"},     {4, "600"},    {5, "3000"},  {6, "3000"},
    {7, "2000"},               {8, "650"},    {9, "11"},     {10, "10000"}, {11, "19"},   {12, "5000"},
    {13, "20"},                {14, "100"},   {15, "2000"},  {16, "20000"}, {17, "20000"}, {18, "5000"},
    {19, "7000"},              {20, "30000"}, {21, "4"},     {22, "100"},   {23, "91"},   {24, "100"},
};

// The base plan comes in by value, so the shared worked example is never altered. A change
// replaces the text of its box, and an empty text in the changes empties that box.
Boxes With(Boxes boxes, const Boxes& changes) {
    for (const auto& [n, text] : changes) boxes[n] = text;
    return boxes;
}

class PeriodReport : public PlannerFixture {
protected:
    // Sets each of the 24 boxes, emptying those the plan does not name, so nothing typed by an
    // earlier call in the same test carries over. The captions do carry over until the click
    // rewrites or empties them, and the fault tests depend on that.
    void Calculate(const Boxes& boxes) {
        for (int n = 1; n <= 24; ++n) {
            const auto it = boxes.find(n);
            Box(n)->setText(it == boxes.end() ? QString() : it->second);
        }
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    }
    // Checks the listed captions and no others. A mismatch does not stop the loop, so one run
    // reports every wrong caption with its number.
    void ExpectCaptions(const Captions& expected) {
        for (const auto& [n, text] : expected) EXPECT_EQ(Caption(n), text) << "Label" << n;
    }
};

// The chain can be followed by hand: revenue is 50 x 650 = 32500, less 16001 gives 16499. Taking
// off depreciation 1000, storage 200, dismissals 600, marketing 3000, research 2000 and interest
// 228 leaves 9471. Tax at 20 % is 1894.2, rounded to 1894, and 7577 remains.
TEST_F(PeriodReport, WorkedExampleToTheDigit) {
    Calculate(kWorkedExample);
    ExpectCaptions({{58, "750"},    {57, "75000"}, {3, "50"},     {5, "600"},    {7, "3000"},   {13, "3000"},
                    {15, "2000"},   {9, "32500"},  {19, "-3000"}, {23, "-2000"}, {53, "650"},   {73, "11"},
                    {76, "10000"},  {78, "19"},    {81, "5000"},  {83, "20"},    {47, "30000"}, {27, "-1000"},
                    {66, "80"},     {69, "25"},    {55, "50"},    {33, "-200"},  {11, "-16001"}, {17, "16499"},
                    {61, "20"},     {60, "2000"},  {63, "22000"}, {64, "770"},   {71, "85"},    {31, "-600"},
                    {39, "7600"},   {37, "-228"},  {41, "9471"},  {45, "-1894"}, {49, "7577"},  {21, "29178"},
                    {43, "14577"},  {25, "1000"},  {51, "52178"}, {35, "52178"}, {29, "22000"}});
    const PlannerValues& v = values();
    // The count is in ten-thousandths: 250000 stands for 25, and 800000 below for 80.
    EXPECT_EQ(v.UnitCost.count, 250000);
    EXPECT_EQ(v.CapacityUse.count, 800000);
    // 50 units from stock at 2000 / 100 = 20 and 600 produced at 25 make 1000 + 15000 = 16000. The
    // caption shows one more, -16001, and the gross income is taken from the caption's figure:
    // 32500 - 16001 = 16499.
    EXPECT_EQ(v.CostOfSales, 16000);
    EXPECT_EQ(v.GrossIncome, 16499);
    EXPECT_EQ(v.Depreciation, 1000);
    // Kept with its minus sign, as the caption shows it, while the other charges checked here are
    // kept as positive amounts and negated for their captions.
    EXPECT_EQ(v.FiringPenalty, -600);
    EXPECT_EQ(v.StorageCharge, 200);
    EXPECT_EQ(v.StaffNeeded, 85);
    EXPECT_EQ(v.BankInterest, 228);
    EXPECT_EQ(v.ProfitBeforeTax, 9471);
    EXPECT_EQ(v.ProfitTax, 1894);
    EXPECT_EQ(v.StockValue, 1000);
    EXPECT_EQ(v.StockValueCalc, 1000);
    EXPECT_EQ(v.MarketingCharge, 3000);
    EXPECT_EQ(v.ResearchCharge, 2000);
    EXPECT_EQ(FaultText(), "");
    EXPECT_EQ(loanLimitWindow(), nullptr);
}

// One plan given as its differences from the worked example, with just the captions those
// differences are meant to decide.
struct ReportCase {
    const char* what;
    Boxes changes;  // to the worked example
    Captions expected;
};

// Adds a parameter to the same fixture, so the one test body below serves both the Operating and
// the Financing cases.
class PeriodReportLines : public PeriodReport, public testing::WithParamInterface<ReportCase> {};

TEST_P(PeriodReportLines, ShowsTheExpectedCaptions) {
    Calculate(With(kWorkedExample, GetParam().changes));
    ExpectCaptions(GetParam().expected);
    EXPECT_EQ(FaultText(), "");
}

// Stock on hand is opening stock + production - sales: 100 + 500 - 450 = 150 has grown, so the
// charge is 100 x 2 = 200, while 100 + 400 - 450 = 50 has shrunk and costs 50 x 2 = 100. With no
// sales the cost of sales still shows -1, the unit added to it. The last two cases land on halves
// and go to the even number: 110 x 100 / 80 = 137.5 gives 138, and 84 x 50 / 80 = 52.5 gives 52.
INSTANTIATE_TEST_SUITE_P(
    Operating, PeriodReportLines,
    testing::Values(
        ReportCase{"marketing not above zero shows 0", {{5, "-5"}, {7, "0.4"}}, {{19, "0"}, {23, "0"}}},
        ReportCase{"halves go to the even whole number", {{5, "2.5"}, {7, "3.5"}}, {{19, "-2"}, {23, "-4"}}},
        ReportCase{"stock that grew is charged on the opening stock",
                   {{14, "100"}, {4, "500"}, {8, "450"}, {21, "2"}, {2, "625"}},
                   {{55, "150"}, {33, "-200"}}},
        ReportCase{"stock that shrank is charged on what is left",
                   {{14, "100"}, {4, "400"}, {8, "450"}, {21, "2"}, {2, "500"}, {15, "2000"}},
                   {{55, "50"}, {33, "-100"}, {66, "80"}, {69, "36"}, {11, "-15401"}}},
        ReportCase{"an unrounded storage charge", {{14, "10"}, {4, "0"}, {8, "5"}, {21, "0.25"}},
                   {{55, "5"}, {33, "-1.25"}}},
        ReportCase{"nothing stored: no storage, cost of sales at unit cost only",
                   {{14, "0"}, {4, "400"}, {8, "450"}, {2, "500"}, {15, "0"}},
                   {{55, "0"}, {33, "0"}, {69, "36"}, {11, "-14401"}, {25, "0"}}},
        ReportCase{"a shortage shows no storage", {{14, "10"}, {4, "600"}, {8, "650"}}, {{55, "0"}, {33, "0"}}},
        ReportCase{"no expected sales", {{8, ""}}, {{9, "0"}, {11, "-1"}, {17, "-1"}}},
        ReportCase{"no dismissals when all are needed", {{23, "85"}}, {{31, "0"}}},
        ReportCase{"a penalty of half a unit", {{23, "88"}, {22, "1.5"}}, {{31, "-4.5"}}},
        ReportCase{"five surplus workers", {{23, "90"}, {22, "1000"}}, {{31, "-5000"}}},
        ReportCase{"norm 110 at full use gives 138", {{2, "5000"}, {4, "5000"}, {1, "6"}}, {{66, "100"}, {71, "138"}}},
        ReportCase{"norm 84 at half use gives 52", {{2, "600"}, {4, "300"}, {1, "6"}}, {{66, "50"}, {71, "52"}}}));

struct NormCase {
    const char* capacity;
    const char* norm;
};

// The workers needed are the norm x utilisation / 80, so at 80 % caption 71 shows the norm itself.
// The capacities sit close to where the norm steps up: 625 still gives 84, 625.5 already 85.
TEST_F(PeriodReport, StaffingNormFollowsTheCapacity) {
    for (const NormCase& c : {NormCase{"625", "84"}, NormCase{"625.5", "85"}, NormCase{"1100", "88"}, NormCase{"2800", "100"},
                              NormCase{"2825", "100"}, NormCase{"2900", "101"}, NormCase{"3000", "101"},
                              NormCase{"4250", "109"}, NormCase{"4300", "110"}}) {
        // Production at 80 % of the capacity: the workers needed equal the norm.
        const double capacity = QString(c.capacity).toDouble();
        // 17 significant digits bring the same double back when the box is read, so the
        // utilisation does not drift off 80 through the text.
        Calculate(With(kWorkedExample, {{2, c.capacity}, {4, QString::number(capacity * 0.8, 'g', 17)}}));
        EXPECT_EQ(Caption(66), "80") << c.capacity;
        EXPECT_EQ(Caption(71), c.norm) << c.capacity;
    }
}

// Interest here comes to 3 % on loans up to the main limit of 10000 and 4.75 % above it. Loans of
// 12410 + 2600 = 15010 cost 300 + 5010 x 0.0475 = 537.975, shown as 538. They pass although the
// two limits add up to 15000, so the ceiling lies 10 above their sum. At 16000 the loan line is
// empty, yet the interest of 300 + 285 = 585 is still charged. In the stock cases, 150 units made
// beyond sales add 150 x 25 = 3750 to the stored 2000.
INSTANTIATE_TEST_SUITE_P(
    Financing, PeriodReportLines,
    testing::Values(
        // The cash after spending of the worked example is -2600, so the
        // loans needed are the opening loans plus 2600.
        ReportCase{"loans at the ceiling pass", {{18, "12410"}}, {{39, "15010"}, {37, "-538"}}},
        ReportCase{"loans above the main limit bear the extra rate", {{18, "13400"}}, {{39, ""}, {37, "-585"}}},
        ReportCase{"loans at the main limit", {{18, "7400"}}, {{39, "10000"}, {37, "-300"}}},
        ReportCase{"cash left over earns the raised main rate", {{18, "-4600"}},
                   {{39, "-2000"}, {37, "60"}, {41, "9759"}}},
        ReportCase{"no profit, no tax", {{3, "0"}, {8, "0"}}, {{45, "0"}}},
        ReportCase{"a tax that rounds to nothing", {{13, "0.0001"}}, {{45, "0"}, {49, "9471"}}},
        ReportCase{"production equal to sales shows the stored value", {{4, "650"}, {15, "2000.5"}},
                   {{25, "2000.5"}}},
        ReportCase{"production above sales adds stock at unit cost", {{4, "800"}, {2, "1000"}, {1, "2.8636363636363638"}},
                   {{69, "25"}, {25, "5750"}}},
        ReportCase{"sales above stock and production", {{4, "500"}, {8, "700"}, {2, "625"}}, {{25, "-2000"}}}));

// At a price of 1 the revenue is 650 against a cost of sales of 16001, so the profit before tax is
// negative and must pass unchanged into the net profit.
TEST_F(PeriodReport, LossShowsNoTaxAndTheLossAsNetProfit) {
    Calculate(With(kWorkedExample, {{3, "1"}}));
    EXPECT_EQ(Caption(45), "0");
    EXPECT_EQ(Caption(49), Caption(41));
    EXPECT_TRUE(Caption(41).startsWith('-'));
    EXPECT_EQ(values().ProfitTax, 0);
}

// 12410.5 + 2600 = 15010.5 is half a unit over the highest loan that passes. The first plan puts
// 7600 in the loan line, so finding it empty afterwards shows that the click cleared it.
TEST_F(PeriodReport, LoansAboveTheCeilingOpenTheErrorWindowAndEmptyTheLoanLine) {
    Calculate(kWorkedExample);
    ASSERT_EQ(Caption(39), "7600");
    Calculate(With(kWorkedExample, {{18, "12410.5"}}));
    EXPECT_EQ(Caption(39), "");
    ASSERT_NE(loanLimitWindow(), nullptr);
    EXPECT_TRUE(loanLimitWindow()->isVisible());
    // The report is finished all the same.
    EXPECT_EQ(Caption(29), "22000");
    // A plan within the limits leaves the open window open.
    Calculate(kWorkedExample);
    EXPECT_EQ(Caption(39), "7600");
    EXPECT_NE(loanLimitWindow(), nullptr);
}

// Captions are written with a comma and later steps read them back, so a reader expecting a point
// would lose the fraction. The boxes are still typed with a point.
TEST_F(PeriodReport, CommaLocaleWritesAndReadsBackCommas) {
    // Set before the first click, so that writing and reading back both happen under the comma
    // locale.
    widget_test::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    Calculate(With(kWorkedExample, {{3, "0.5"}, {8, "25"}}));
    EXPECT_EQ(Caption(9), "12,5");
    EXPECT_EQ(Caption(17), "-613,5");  // 12,5 read back, less a cost of sales of 25 x 25, less 1
    // The kept value is whole: -613.5 is a half and goes to the even -614, while the caption keeps
    // the fraction.
    EXPECT_EQ(values().GrossIncome, -614);
    EXPECT_EQ(FaultText(), "");

    Calculate(With(kWorkedExample, {{14, "10"}, {4, "0"}, {8, "5"}, {21, "0.25"}}));
    EXPECT_EQ(Caption(33), "-1,25");
    EXPECT_EQ(FaultText(), "");
}

// Here the boxes are the whole plan, not changes to the worked example; a box left out is typed as
// empty.
struct FaultCase {
    const char* what;
    Boxes boxes;
    const char* message;
    int lastWritten;        // a caption the click wrote before the fault
    QList<int> emptied;     // captions the click had not reached
};

class PeriodReportFaults : public PeriodReport, public testing::WithParamInterface<FaultCase> {};

TEST_P(PeriodReportFaults, StopAtTheStepAndEmptyWhatWasNotReached) {
    // Without these older figures an empty caption would prove nothing, as it might never have
    // been filled.
    Calculate(kWorkedExample);  // every result shows a figure of an earlier plan
    // A copy, so the second click cannot change what the later comparison is made against.
    const PlannerValues before = values();
    Calculate(GetParam().boxes);
    EXPECT_EQ(FaultText(), GetParam().message);
    // Captions that were not reached are emptied, so a text here was written by this click and
    // places the fault after it.
    EXPECT_NE(Caption(GetParam().lastWritten), "") << "Label" << GetParam().lastWritten;
    for (int n : GetParam().emptied) EXPECT_EQ(Caption(n), "") << "Label" << n;
    for (const auto& [n, text] : GetParam().boxes) EXPECT_EQ(Box(n)->text(), text) << "Text" << n;
    EXPECT_EQ(values().RifValue, before.RifValue);
    widget_test::DismissFaultMessage(window());
    EXPECT_TRUE(window()->isVisible());
}

// The 32-bit cases pass 2147483647 at one step each: depreciation is 5 % of 1e11 = 5e9, storage on
// the opening stock 1e6 x 1e4 = 1e10. The two storage cases differ in caption 33: on the opening
// stock the fault comes before it is written, on the stock left after. A marketing spend of -3e9
// passes its own line, which shows 0, and overflows only in the profit.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodReportFaults,
    testing::Values(
        FaultCase{"every box empty", {}, "Деление на ноль: «Ст. производства ед. продукции»", 27, {66, 69, 55, 29, 35}},
        FaultCase{"no machine price", With(kWorkedExample, {{24, "0"}}), "Деление на ноль: «Доп. вложения»", 17,
                  {61, 60, 63, 64, 71, 31, 39, 29}},
        FaultCase{"an accumulated profit beyond the double range", With(kWorkedExample, {{19, "1e999"}}),
                  "Переполнение: «Накопленная прибыль»", 21, {43, 25, 51, 35, 29}},
        FaultCase{"a marketing spend beyond 32 bits", With(kWorkedExample, {{5, "3e9"}}), "Переполнение: «Маркетинг»", 9,
                  {19, 23, 27, 66}},
        FaultCase{"a utilisation too high for the staffing norm", With(kWorkedExample, {{4, "300000"}, {8, "0"}}),
                  "Переполнение: «Занято в производстве»", 64, {71, 31, 39}},
        FaultCase{"a huge price times a huge volume", With(kWorkedExample, {{3, "1e200"}, {8, "1e200"}}),
                  "Переполнение: «Выручка»", 15, {9, 19, 53}},
        FaultCase{"depreciation beyond 32 bits", With(kWorkedExample, {{17, "1e11"}}), "Переполнение: «Амортизация»",
                  47, {27, 66}},
        FaultCase{"a storage charge beyond 32 bits on the opening stock",
                  With(kWorkedExample, {{4, "700"}, {14, "1e6"}, {21, "1e4"}}), "Переполнение: «Стоимость хранения»", 55,
                  {33, 11}},
        FaultCase{"a storage charge beyond 32 bits on the stock left", With(kWorkedExample, {{14, "1e6"}, {21, "1e4"}}),
                  "Переполнение: «Стоимость хранения»", 33, {11}},
        FaultCase{"a cost of sales beyond 32 bits", With(kWorkedExample, {{8, "1e9"}}), "Переполнение: «СППТ»", 33,
                  {11, 17}},
        FaultCase{"an interest beyond 32 bits", With(kWorkedExample, {{9, "1e9"}}), "Переполнение: «Банковский процент»",
                  39, {37, 41}},
        FaultCase{"a profit beyond 32 bits", With(kWorkedExample, {{5, "-3e9"}}), "Переполнение: «Прибыль до налога»",
                  37, {41, 45}},
        FaultCase{"a negative tax rate on a large profit", With(kWorkedExample, {{13, "-1e8"}}), "Переполнение: «Налог»",
                  41, {45, 49}},
        // The stock line is written before its figure is read back.
        FaultCase{"a stored value beyond 32 bits", With(kWorkedExample, {{4, "650"}, {15, "3e9"}}),
                  "Переполнение: «На складе»", 25, {51, 35, 29}}));

// An empty box counts as 0. These are the captions written before the unit cost, where the same
// plan faults by dividing by zero.
TEST_F(PeriodReport, EveryBoxEmptyShowsZeroUpToTheUnitCost) {
    Calculate({});
    for (int n : {58, 57, 3, 5, 7, 13, 15, 9, 19, 23, 53, 73, 76, 78, 81, 83, 47, 27}) {
        EXPECT_EQ(Caption(n), "0") << "Label" << n;
    }
}

// 2147483648 is one more than a 32-bit integer can hold, so the sign has to be turned in a wider
// type; turned in 32 bits, this plan could not show its positive figure.
TEST_F(PeriodReport, NegatingTheLowestInt32ShowsItsMagnitude) {
    // Depreciation of -2147483648: 5 % of -42949672960.
    Calculate(With(kWorkedExample, {{17, "-42949672960"}}));
    EXPECT_EQ(Caption(27), "2147483648");
}

// Each plan opens in balance, and the report must keep assets and liabilities together. Steps
// round to whole numbers separately, so a difference of up to 3 is allowed. The fixed seed repeats
// the same plans, and the braced list draws its numbers from top to bottom, so moving a line
// changes every plan after it.
TEST_F(PeriodReport, BalancedOpeningBalanceGivesTotalsWithinThree) {
    std::mt19937 rng(42);
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    for (int plan = 0; plan < 300; ++plan) {
        const int capacity = uniform(200, 5000);
        const int stored = uniform(1, 1000);
        const int storedValue = stored * uniform(1, 60);
        const int cash = uniform(0, 50000), plant = uniform(1000, 200000), loans = uniform(0, 60000);
        const int accumulated = uniform(-20000, 50000);
        // Capital is what closes the balance: stored value + cash + plant = loans + accumulated
        // profit + capital. The worked example agrees, with 42000 on both sides.
        const int capital = storedValue + cash + plant - loans - accumulated;
        const Boxes boxes = {
            {1, QString::number(uniform(2, 12))}, {2, QString::number(capacity)},
            {3, QString::number(uniform(100, 20000) / 10.0)}, {4, QString::number(uniform(0, capacity * 6 / 5))},
            {5, QString::number(uniform(0, 10000))}, {6, QString::number(uniform(0, 30000))},
            {7, QString::number(uniform(0, 10000))}, {8, QString::number(uniform(0, capacity * 13 / 10))},
            {9, QString::number(uniform(0, 30))}, {10, QString::number(uniform(0, 50000))},
            {11, QString::number(uniform(0, 40))}, {12, QString::number(uniform(0, 50000))},
            {13, QString::number(uniform(0, 50))}, {14, QString::number(stored)},
            {15, QString::number(storedValue)}, {16, QString::number(cash)},
            {17, QString::number(plant)}, {18, QString::number(loans)},
            {19, QString::number(accumulated)}, {20, QString::number(capital)},
            {21, QString::number(uniform(0, 20))}, {22, QString::number(uniform(0, 500))},
            {23, QString::number(uniform(0, 300))}, {24, QString::number(uniform(10, 500))},
        };
        Calculate(boxes);
        // A fault would leave the totals empty, and both would then read as 0 and seem to agree.
        ASSERT_EQ(FaultText(), "") << plan;
        const double assets = Caption(35).toDouble(), liabilities = Caption(51).toDouble();
        ASSERT_LE(std::abs(assets - liabilities), 3) << "plan " << plan << ": " << assets << " against " << liabilities;
        // Some plans borrow beyond the ceiling, and a later plan within the limits does not close
        // the window by itself.
        closeLoanLimitWindow();
    }
}

// Whatever the boxes hold, a click must end in one of two ways: a fault, or a report that runs
// through to caption 29, the last figure written.
TEST_F(PeriodReport, AnyTextsEndWithTheReportOrANamedFault) {
    widget_test::RandomBoxTexts texts(20261222);
    QList<QLineEdit*> boxes;
    for (int n = 1; n <= 24; ++n) boxes.append(Box(n));
    bool sawReport = false;
    bool sawFault = false;
    for (int click = 0; click < 300; ++click) {
        if (widget_test::ClickWithRandomTexts(window(), boxes, Button("Command2"), texts)) {
            sawFault = true;
        } else {
            sawReport = true;
            EXPECT_NE(Caption(29), "") << click;
        }
        closeLoanLimitWindow();
    }
    // Both endings must have come up in the 300 clicks, or the loop would have tested just one of
    // them.
    EXPECT_TRUE(sawReport);
    EXPECT_TRUE(sawFault);
}

}  // namespace
