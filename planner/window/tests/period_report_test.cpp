#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <map>
#include <ostream>

#include "common/widget_test/random_box_texts.h"
#include "common/widget_test/widget_test.h"
#include "planner/window/tests/planner_fixture.h"

namespace {

using planner::Boxes;
using planner::kWorkedExample;
using Captions = std::map<int, QString>;

// The report's figures are tested on the sheet; these tests drive the
// window: its boxes go in, the captions, the loan-limit window and the fault
// message come out.

Boxes With(Boxes boxes, const Boxes& changes) {
    for (const auto& [n, text] : changes) boxes[n] = text;
    return boxes;
}

class PeriodReport : public PlannerFixture {
protected:
    void Calculate(const Boxes& boxes) {
        for (int n = 1; n <= 24; ++n) {
            const auto it = boxes.find(n);
            Box(n)->setText(it == boxes.end() ? QString() : it->second);
        }
        QTest::mouseClick(Button("Command2"), Qt::LeftButton);
    }
    void ExpectCaptions(const Captions& expected) {
        for (const auto& [n, text] : expected) EXPECT_EQ(Shown(n), text) << "Label" << n;
    }
};

TEST_F(PeriodReport, WorkedExampleToTheDigit) {
    Calculate(kWorkedExample);
    ExpectCaptions({{58, "750"},   {57, "75000"}, {3, "50"},     {5, "600"},    {7, "3000"},    {13, "3000"},
                    {15, "2000"},  {9, "32500"},  {19, "-3000"}, {23, "-2000"}, {53, "650"},    {73, "11"},
                    {76, "10000"}, {78, "19"},    {81, "5000"},  {83, "20"},    {47, "30000"},  {27, "-1000"},
                    {66, "80"},    {69, "25"},    {55, "50"},    {33, "-200"},  {11, "-16001"}, {17, "16499"},
                    {61, "20"},    {60, "2000"},  {63, "22000"}, {64, "770"},   {71, "85"},     {31, "-600"},
                    {39, "7600"},  {37, "-228"},  {41, "9471"},  {45, "-1894"}, {49, "7577"},   {21, "29178"},
                    {43, "14577"}, {25, "1000"},  {51, "52178"}, {35, "52178"}, {29, "22000"}});
    // The form-level values the window keeps are the run's.
    EXPECT_EQ(values().UnitCost.count, 250000);
    EXPECT_EQ(values().GrossIncome, 16499);
    EXPECT_EQ(values().StockValue, 1000);
    EXPECT_EQ(FaultText(), "");
    EXPECT_EQ(loanLimitWarning(), nullptr);
}

TEST_F(PeriodReport, LoansAboveTheCeilingAreShownAndOpenTheErrorWindow) {
    Calculate(kWorkedExample);
    ASSERT_EQ(Shown(39), "7600");
    Calculate(With(kWorkedExample, {{18, "12410.5"}}));
    // The totals below count these loans, so the line shows them too.
    EXPECT_EQ(Shown(39), "15010.5");
    ASSERT_NE(loanLimitWarning(), nullptr);
    EXPECT_TRUE(loanLimitWarning()->isVisible());
    EXPECT_EQ(Shown(29), "22000");
    // A plan within the limits leaves the open window open.
    Calculate(kWorkedExample);
    EXPECT_EQ(Shown(39), "7600");
    EXPECT_NE(loanLimitWarning(), nullptr);
    closeLoanLimitWindow();
    // At the ceiling no window opens.
    Calculate(With(kWorkedExample, {{18, "12410"}}));
    EXPECT_EQ(Shown(39), "15010");
    EXPECT_EQ(loanLimitWarning(), nullptr);
}

TEST_F(PeriodReport, CommaLocaleWritesAndReadsBackCommas) {
    common::ScopedLocale russian(QLocale(QLocale::Russian, QLocale::Russia));
    Calculate(With(kWorkedExample, {{3, "0.5"}, {8, "25"}}));
    EXPECT_EQ(Shown(9), "12,5");
    EXPECT_EQ(Shown(17), "-613,5");  // 12,5 read back, less a cost of sales of 25 x 25, less 1
    EXPECT_EQ(values().GrossIncome, -614);
    EXPECT_EQ(FaultText(), "");
}

TEST_F(PeriodReport, HexadecimalLeadingZerosDoNotWidenTheNumber) {
    Calculate(With(kWorkedExample, {{3, "&H000000032"}, {5, "&H00000000BB8"}}));
    EXPECT_EQ(Shown(3), "50");
    EXPECT_EQ(Shown(7), "3000");
    EXPECT_EQ(Shown(9), "32500");
    EXPECT_EQ(FaultText(), "");
    Calculate(With(kWorkedExample, {{3, "&H123456789"}}));
    EXPECT_EQ(FaultText(), "Переполнение: «Цена». Проверьте: «Цена»");
}

struct FaultCase {
    const char* what;
    Boxes boxes;
    const char* message;
    int lastWritten;     // a caption the click wrote before the fault
    QList<int> emptied;  // captions the click had not reached
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class PeriodReportFaults : public PeriodReport, public testing::WithParamInterface<FaultCase> {};

TEST_P(PeriodReportFaults, NameTheLineAndTheBoxesAndEmptyWhatWasNotReached) {
    Calculate(kWorkedExample);  // every result shows a figure of an earlier plan
    const planner::FormValues before = values();
    Calculate(GetParam().boxes);
    EXPECT_EQ(FaultText(), GetParam().message);
    EXPECT_NE(Shown(GetParam().lastWritten), "") << "Label" << GetParam().lastWritten;
    for (int n : GetParam().emptied) EXPECT_EQ(Shown(n), "") << "Label" << n;
    for (const auto& [n, text] : GetParam().boxes) EXPECT_EQ(Box(n)->text(), text) << "Text" << n;
    EXPECT_EQ(values().RifValue, before.RifValue);
    common::DismissFaultMessage(window());
    EXPECT_TRUE(window()->isVisible());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodReportFaults,
    testing::Values(
        FaultCase{"every_box_empty", {},
                  "Деление на ноль: «Ст. производства ед. продукции». Проверьте: «Число фирм в лиге», «Мощность»", 27,
                  {66, 69, 55, 29, 35}},
        FaultCase{"no_machine_price", With(kWorkedExample, {{24, "0"}}),
                  "Деление на ноль: «Доп. вложения». Проверьте: «Инвестиции», «Капвложения», «Стоимость станка»", 17,
                  {61, 60, 63, 64, 71, 31, 39, 29}},
        FaultCase{"a_gross_income_beyond_32_bits", With(kWorkedExample, {{3, "1e7"}, {8, "1e3"}}),
                  "Переполнение: «Валовый доход»", 17, {61, 29}},
        FaultCase{"a_marketing_spend_beyond_32_bits", With(kWorkedExample, {{5, "3e9"}}),
                  "Переполнение: «Маркетинг» (прибыль и убытки). Проверьте: «Маркетинг»", 9, {19, 23, 27, 66}},
        // The stock line is written before its figure is read back.
        FaultCase{"a_stored_value_beyond_32_bits", With(kWorkedExample, {{4, "650"}, {15, "3e9"}}),
                  "Переполнение: «На складе» (баланс). Проверьте: «Производство», «Предполагаемый объём продаж», "
                  "«На складе, $»",
                  25, {51, 35, 29}}),
    [](const testing::TestParamInfo<FaultCase>& row) { return std::string(row.param.what); });
// clang-format on

TEST_F(PeriodReport, AnyTextsEndWithTheReportOrANamedFault) {
    common::RandomBoxTexts texts(20261222);
    QList<QLineEdit*> boxes;
    for (int n = 1; n <= 24; ++n) boxes.append(Box(n));
    bool sawReport = false;
    bool sawFault = false;
    for (int click = 0; click < 300; ++click) {
        if (common::ClickWithRandomTexts(window(), boxes, Button("Command2"), texts)) {
            sawFault = true;
        } else {
            sawReport = true;
            EXPECT_NE(Shown(29), "") << click;
        }
        closeLoanLimitWindow();
    }
    EXPECT_TRUE(sawReport);
    EXPECT_TRUE(sawFault);
}

}  // namespace
